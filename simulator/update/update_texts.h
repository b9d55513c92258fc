#pragma once

#include <QHash>
#include <QString>

namespace t4200::update {

// The update dialog's text table, looked up by key ("IDS_11", "strAU_Update_Available", ...).
QHash<QString, QString> UpdateStrings();

// The report text of a status code ("Access Error #1"), empty for a code the table does not know.
QString StatusReport(const QHash<QString, QString>& texts, int statusCode);

}  // namespace t4200::update
