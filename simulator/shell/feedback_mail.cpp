/*
 * Builds a mailto link whose query carries a fixed subject, ending in the program version, and a
 * short invitation as the body.
 */
#include "shell/feedback_mail.h"

#include <QUrl>
#include <QUrlQuery>

#include "shell/program_version.h"

namespace t4200::shell {

QString FeedbackMailTarget(const QString& address) {
    QUrlQuery query;
    query.addQueryItem(
        QStringLiteral("Subject"),
        QStringLiteral("Report: T4200 Programming Simulator Version: ") + kProgramVersion);
    query.addQueryItem(QStringLiteral("Body"),
                       QStringLiteral("Enter your comments, suggestions or bug findings below, "
                                      "thank you for your feedback."));
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(address);
    mail.setQuery(query);
    // Full encoding keeps the link in one piece: the spaces in subject and body become %20.
    return mail.toString(QUrl::FullyEncoded);
}

}  // namespace t4200::shell
