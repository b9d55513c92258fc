/*
 * Holds the update dialog's English texts by key and builds the report line for a failed update.
 * The report takes its text from the table the caller passes in, so the key names in both
 * functions must agree.
 */
#include "update/update_texts.h"

namespace t4200::update {

QHash<QString, QString> UpdateStrings() {
    // The error texts IDS_18 to IDS_27 end in "#" because StatusReport appends the number
    // directly, with no separator.
    return {
        {QStringLiteral("IDS_11"), QStringLiteral("Automatic Update Not Initialized!")},
        {QStringLiteral("IDS_12"), QStringLiteral("Abort update process?")},
        {QStringLiteral("IDS_15"), QStringLiteral(" - Check for Update")},
        {QStringLiteral("IDS_16"), QStringLiteral("Check for Update")},
        {QStringLiteral("IDS_17"), QStringLiteral("Downloading ")},
        {QStringLiteral("IDS_18"), QStringLiteral("Access Error #")},
        {QStringLiteral("IDS_19"), QStringLiteral("Update Not Found Error #")},
        {QStringLiteral("IDS_20"), QStringLiteral("CAB Error #")},
        {QStringLiteral("IDS_21"), QStringLiteral("Spawning Error #")},
        {QStringLiteral("IDS_22"), QStringLiteral("Incorrect Source Error #")},
        {QStringLiteral("IDS_23"), QStringLiteral("Signature Error #")},
        {QStringLiteral("IDS_24"), QStringLiteral("Post connection Failure Error #")},
        {QStringLiteral("IDS_25"), QStringLiteral("Post Error #")},
        {QStringLiteral("IDS_26"), QStringLiteral("File Replace Error #")},
        {QStringLiteral("IDS_27"), QStringLiteral("Automatic Update Error Code: #")},
        {QStringLiteral("IDS_28"), QStringLiteral("Update aborted : ")},
        {QStringLiteral("IDS_29"),
         QStringLiteral("Please check your connection or retry at a later time.")},
        {QStringLiteral("strAU_No_Update_Available"),
         QStringLiteral("No update available, you are currently using the most recent version of "
                        "this software.")},
        {QStringLiteral("strAU_Update_Available"), QStringLiteral("Update Available")},
        {QStringLiteral("strAU_Update_Checking"), QStringLiteral("Checking for updates...")},
        {QStringLiteral("strAU_Update_Might_be_available"),
         QStringLiteral("Updates might be available for this software.")},
    };
}

QString StatusReport(const QHash<QString, QString>& texts, int statusCode) {
    // The keys are the numeric values of UpdateStatus, so a new status needs an entry here as well
    // as a text. Ok (0) has none and therefore gives an empty report.
    static const QHash<int, QString> kKeys = {
        {1, QStringLiteral("IDS_18")},  {2, QStringLiteral("IDS_19")},
        {8, QStringLiteral("IDS_20")},  {9, QStringLiteral("IDS_21")},
        {10, QStringLiteral("IDS_22")}, {11, QStringLiteral("IDS_23")},
        {16, QStringLiteral("IDS_24")}, {17, QStringLiteral("IDS_25")},
        {19, QStringLiteral("IDS_26")}, {255, QStringLiteral("IDS_27")},
    };
    const auto key = kKeys.constFind(statusCode);
    // Code 10 finds IDS_22 and gives "Incorrect Source Error #10". If the passed table lacks the
    // key, value() returns an empty string and only the number is left.
    return key == kKeys.cend() ? QString() : texts.value(*key) + QString::number(statusCode);
}

}  // namespace t4200::update
