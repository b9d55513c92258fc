/*
 * Builds the updater's command line as one text. The launcher splits it into words again, so the
 * parts that must stay one word are quoted, while the component list is left bare.
 */
#include "update/hand_over.h"

#include <QDir>

namespace t4200::update {
namespace {

QString QuotedWhenSpaced(const QString& text) {
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

QString WithSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

QString HandOverCommandLine(const HandOverRequest& request) {
    const QString program = QDir::isAbsolutePath(request.appname)
                                ? request.appname
                                : WithSeparator(request.programFolder) + request.appname;
    const QString parameters = request.appparam.isEmpty() ? QStringLiteral(" ") : request.appparam;
    // Process 4711 without logging, program /opt/sim, no arguments, folder /tmp/d and components
    // "a b" give: 4711 X /opt/sim " " "/tmp/d/" a b
    return QString::number(request.processId) +
           (request.logging ? QStringLiteral(" L ") : QStringLiteral(" X ")) +
           QuotedWhenSpaced(program) + u' ' + QuotedWhenSpaced(parameters) + QStringLiteral(" \"") +
           WithSeparator(request.downloadFolder) + QStringLiteral("\" ") + request.appcomps;
}

}  // namespace t4200::update
