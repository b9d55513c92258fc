// Any bytes as an update control file fetched from the update server. Besides memory errors and
// undefined behaviour, a control file that is accepted keeps its promises: an error exactly when
// nothing was read, at most the allowed number of files, every URL on the control file's own
// server without user information, file names that are plain and distinct, 32-byte digests.
#include <QSet>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "update/control_file.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool OnTheServer(const QUrl& url, const QUrl& server) {
    return url.isValid() && url.scheme() == server.scheme() &&
           url.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == server.port(443) && url.userInfo().isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QUrl server(QStringLiteral("https://updates.example.com/update/T4200SIM.INF"));
    const auto result =
        t4200::update::ParseControlFile(QByteArrayView(data, static_cast<qsizetype>(size)), server);
    if (result.control.has_value() == !result.error.isEmpty()) {
        Fail("an error must come exactly when nothing was read");
    }
    if (!result.control) {
        return 0;
    }
    const t4200::update::ControlFile& control = *result.control;
    if (control.files.size() > static_cast<std::size_t>(t4200::update::kMaxControlFileEntries)) {
        Fail("more files than allowed");
    }
    if (!control.whatsnew.isEmpty() &&
        (!OnTheServer(control.whatsnew, server) || control.whatsnewSha256.size() != 32)) {
        Fail("the what's-new text is not on the server or has no digest");
    }
    QSet<QString> names;
    for (const auto& entry : control.files) {
        if (!OnTheServer(entry.url, server)) {
            Fail("a file URL points away from the server");
        }
        const QString name = entry.FileName().toLower();
        if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
            name.contains(u'/') || name.contains(u'\\') || names.contains(name)) {
            Fail("a file name that is not plain or not distinct");
        }
        names.insert(name);
        if (entry.sha256.size() != 32) {
            Fail("a file without a 32-byte digest");
        }
    }
    return 0;
}
