// t4200sim-update: the update check and download of the simulator without its window, and the
// publishing side (key pair, signed feed).
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <optional>

#include "settings/installation_settings.h"
#include "update/feed_publisher.h"
#include "update/update_client.h"

namespace {

using namespace t4200::update;

// The command line was understood but the work failed, which includes an update that was refused.
constexpr int kExitFailed = 3;

// The command line itself was wrong; kept apart from kExitFailed so that scripts can tell the two.
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: t4200sim-update check [--installation FILE]\n"
    "       t4200sim-update download DIR [--installation FILE]\n"
    "       t4200sim-update keygen SECRET PUBLIC\n"
    "       t4200sim-update make --secret SECRET --base-url URL --out DIR [--version V]\n"
    "                            [--signature TEXT] [--whatsnew FILE]\n"
    "                            [--appname NAME --appcomps LIST [--appparam TEXT]] FILE...\n"
    "check and download also take --receive-timeout MS; a proxy comes from https_proxy.\n";

// Options of the form --name VALUE; everything else is a positional argument.
struct Arguments {
    QStringList positional;
    QMap<QString, QString> options;
    // When set, parsing stopped early and the other two members are incomplete, so main tests it
    // before running a command.
    QString error;
};

// Walks the words once, taking two for an option and one for a positional argument. With "out"
// known, the words "--out feed a.bin" give the option out=feed and the positional a.bin. A word
// with a single dash is positional.
Arguments Parse(const QStringList& words, const QStringList& known) {
    Arguments arguments;
    for (qsizetype index = 0; index < words.size(); ++index) {
        const QString& word = words[index];
        if (!word.startsWith(QStringLiteral("--"))) {
            arguments.positional.append(word);
            continue;
        }
        const QString name = word.sliced(2);
        // A bare "--" has an empty name and is refused as unknown. The bounds check must come
        // before the next word is read below.
        if (!known.contains(name) || index + 1 >= words.size()) {
            arguments.error = QStringLiteral("unknown option or missing value: ") + word;
            return arguments;
        }
        // The increment consumes the value, so the loop does not see it again, even when it begins
        // with "--". A repeated option replaces the earlier value.
        arguments.options.insert(name, words[++index]);
    }
    return arguments;
}

int Usage(const QString& error) {
    std::fprintf(stderr, "t4200sim-update: %s\n%s", qPrintable(error), kUsage);
    return kExitUsage;
}

int Fail(const QString& error) {
    std::fprintf(stderr, "t4200sim-update: %s\n", qPrintable(error));
    return kExitFailed;
}

void PrintJson(const QJsonObject& object) {
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    // Standard output is buffered when it goes to a pipe; flushing hands the line to a reader at
    // once.
    std::fflush(stdout);
}

QString KindText(CheckResult::Kind kind) {
    switch (kind) {
        case CheckResult::Kind::None:
            return QStringLiteral("none");
        case CheckResult::Kind::Found:
            return QStringLiteral("found");
        case CheckResult::Kind::Refused:
            return QStringLiteral("refused");
        // A cancelled check has no word of its own in the output and is printed as "error".
        case CheckResult::Kind::Error:
        case CheckResult::Kind::Cancelled:
            break;
    }
    return QStringLiteral("error");
}

// The files come from the check, not from the downloads: after a failed download the list still
// names all updates that were found.
QJsonObject ResultJson(const CheckResult& check) {
    QJsonArray files;
    for (const UpdateFileEntry& entry : check.updates) {
        files.append(QJsonObject{{QStringLiteral("url"), entry.url.toString()},
                                 {QStringLiteral("newversion"), entry.newversion}});
    }
    return QJsonObject{{QStringLiteral("result"), KindText(check.kind)},
                       {QStringLiteral("reason"), check.reason},
                       {QStringLiteral("files"), files}};
}

// The proxy an administrator's shell names, user and password included.
ProxySettings ProxyFromEnvironment() {
    // The upper-case name is consulted only when the lower-case one is unset. Setting https_proxy
    // to an empty text therefore turns the proxy off even if HTTPS_PROXY is set.
    const QUrl proxy(qEnvironmentVariable("https_proxy", qEnvironmentVariable("HTTPS_PROXY")));
    // A value without a scheme, such as proxy:3128, parses with "proxy" as the scheme and has no
    // host, so it counts as no proxy.
    if (!proxy.isValid() || proxy.host().isEmpty()) {
        return {};
    }
    // 8080 applies when the URL names no port.
    return {proxy.host(), static_cast<quint16>(proxy.port(8080)), proxy.userName(),
            proxy.password()};
}

// Builds a client from the installation file's server data, the proxy and the optional timeout.
// The client belongs to `owner`, so callers must not delete it, and an early return after its
// creation leaks nothing. On failure the result is empty and `error` holds the reason.
std::optional<UpdateClient*> MakeClient(const Arguments& arguments, QObject* owner,
                                        QString& error) {
    const QString installation = arguments.options.value(
        QStringLiteral("installation"), t4200::settings::DefaultInstallationFile());
    const UpdateServerResult server = ReadUpdateServer(installation);
    if (!server.server) {
        error = server.error;
        return std::nullopt;
    }
    auto* client = new UpdateClient(*server.server, QCoreApplication::applicationVersion(), owner);
    client->SetProxy(ProxyFromEnvironment());
    if (arguments.options.contains(QStringLiteral("receive-timeout"))) {
        bool isNumber = false;
        const int timeout =
            arguments.options.value(QStringLiteral("receive-timeout")).toInt(&isNumber);
        // toInt clears isNumber for text such as "5s" or a number too large for int; zero and
        // negative values are refused separately.
        if (!isNumber || timeout <= 0) {
            error = QStringLiteral("--receive-timeout takes a number of milliseconds");
            return std::nullopt;
        }
        client->SetReceiveTimeout(std::chrono::milliseconds(timeout));
    }
    return client;
}

// Has the same three members as ResultJson, so a reader can parse one shape even when the failure
// came before any check ran.
QJsonObject ErrorJson(const QString& reason) {
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("error")},
                       {QStringLiteral("reason"), reason},
                       {QStringLiteral("files"), QJsonArray{}}};
}

// Runs both the check and the download command. They share client, check and output; a download
// additionally needs a folder and fetches what was found. Apart from usage errors, the outcome is
// one JSON line on standard output, failures included.
int Check(const Arguments& arguments, bool download) {
    if (arguments.positional.size() != (download ? 1 : 0)) {
        return Usage(QStringLiteral("wrong number of arguments"));
    }
    // Deletes the client when this function returns, on whichever path.
    QObject owner;
    QString error;
    const auto client = MakeClient(arguments, &owner, error);
    if (!client) {
        PrintJson(ErrorJson(error));
        return kExitFailed;
    }
    // Checked before anything is fetched: what is verified must stay out of anyone else's reach.
    const std::optional<PrivateFolder> folder =
        download ? PrivateFolder::Open(arguments.positional.first(), error) : std::nullopt;
    if (download && !folder) {
        PrintJson(ErrorJson(error));
        return kExitFailed;
    }
    CheckResult check = (*client)->NewVersionAvailable();
    if (folder && check.kind == CheckResult::Kind::Found) {
        // Stops at the first failure. Nothing here removes the files fetched before it, so a
        // failed run can leave some of the updates in the folder.
        for (const UpdateFileEntry& entry : check.updates) {
            const UpdateStatus status = (*client)->DownloadFile(entry, *folder, error);
            if (status != UpdateStatus::Ok) {
                // A bad signature turns the result into "refused"; other download failures become
                // "error". Either one replaces Found, which changes both the printed result and
                // the exit code.
                check.kind = status == UpdateStatus::SignatureError ? CheckResult::Kind::Refused
                                                                    : CheckResult::Kind::Error;
                check.status = status;
                check.reason = error;
                break;
            }
        }
    }
    PrintJson(ResultJson(check));
    // Finding no update is a success too, so a script has to read "result" to tell it from an
    // update found.
    const bool ok = check.kind == CheckResult::Kind::None || check.kind == CheckResult::Kind::Found;
    return ok ? 0 : kExitFailed;
}

int Keygen(const Arguments& arguments) {
    if (arguments.positional.size() != 2) {
        return Usage(QStringLiteral("keygen takes SECRET and PUBLIC"));
    }
    const QString error = WriteKeyPair(arguments.positional[0], arguments.positional[1]);
    return error.isEmpty() ? 0 : Fail(error);
}

// Collects the options into a FeedRequest and checks the combinations before MakeFeed is called.
// Positional arguments are the files to publish.
int Make(const Arguments& arguments) {
    FeedRequest request;
    request.secretKeyFile = arguments.options.value(QStringLiteral("secret"));
    request.baseUrl = arguments.options.value(QStringLiteral("base-url"));
    request.outFolder = arguments.options.value(QStringLiteral("out"));
    request.version =
        arguments.options.value(QStringLiteral("version"), QCoreApplication::applicationVersion());
    request.appname = arguments.options.value(QStringLiteral("appname"));
    request.appcomps = arguments.options.value(QStringLiteral("appcomps"));
    request.appparam = arguments.options.value(QStringLiteral("appparam"));
    request.whatsNewFile = arguments.options.value(QStringLiteral("whatsnew"));
    request.files = arguments.positional;
    // An option that was not given reads as an empty text, so this also refuses one given with an
    // empty value.
    if (request.secretKeyFile.isEmpty() || request.baseUrl.isEmpty() ||
        request.outFolder.isEmpty()) {
        return Usage(QStringLiteral("make needs --secret, --base-url and --out"));
    }
    // The comparison is true when exactly one of the two is empty; both or neither pass.
    if (request.appname.isEmpty() != request.appcomps.isEmpty()) {
        return Usage(QStringLiteral("--appname and --appcomps go together"));
    }
    // Tests for presence, not content: an explicit empty --signature is used as given. Without the
    // option, the text comes from the installation file, which is read only in that case.
    if (arguments.options.contains(QStringLiteral("signature"))) {
        request.signature = arguments.options.value(QStringLiteral("signature"));
    } else {
        const QString installation = arguments.options.value(
            QStringLiteral("installation"), t4200::settings::DefaultInstallationFile());
        const UpdateServerResult server = ReadUpdateServer(installation);
        if (!server.server) {
            return Fail(QStringLiteral("no --signature and no installation signature: ") +
                        server.error);
        }
        request.signature = server.server->signature;
    }
    const QString error = MakeFeed(request);
    return error.isEmpty() ? 0 : Fail(error);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("t4200sim-update"));
    // Must be set before a command runs: MakeClient passes this version to the client, and Make
    // uses it when --version is absent.
    QCoreApplication::setApplicationVersion(QStringLiteral(T4200_VERSION));
    QStringList words = QCoreApplication::arguments();
    // Drops the program's own name, so the first word left is the command.
    words.removeFirst();
    if (words.isEmpty() || words.first() == QStringLiteral("--help")) {
        // Asked for, the usage text is regular output with exit code 0; shown because no command
        // was given, it goes to standard error with the usage code.
        std::fputs(kUsage, words.isEmpty() ? stderr : stdout);
        return words.isEmpty() ? kExitUsage : 0;
    }
    const QString command = words.takeFirst();
    if (command == QStringLiteral("check") || command == QStringLiteral("download")) {
        // Each command passes its own list of known options, so one that belongs to another
        // command is refused: "check --out x" ends in a usage error.
        const Arguments arguments =
            Parse(words, {QStringLiteral("installation"), QStringLiteral("receive-timeout")});
        return arguments.error.isEmpty() ? Check(arguments, command == QStringLiteral("download"))
                                         : Usage(arguments.error);
    }
    if (command == QStringLiteral("keygen")) {
        const Arguments arguments = Parse(words, {});
        return arguments.error.isEmpty() ? Keygen(arguments) : Usage(arguments.error);
    }
    if (command == QStringLiteral("make")) {
        const Arguments arguments =
            Parse(words, {QStringLiteral("secret"), QStringLiteral("base-url"),
                          QStringLiteral("out"), QStringLiteral("version"),
                          QStringLiteral("signature"), QStringLiteral("whatsnew"),
                          QStringLiteral("appname"), QStringLiteral("appcomps"),
                          QStringLiteral("appparam"), QStringLiteral("installation")});
        return arguments.error.isEmpty() ? Make(arguments) : Usage(arguments.error);
    }
    return Usage(QStringLiteral("unknown command ") + command);
}
