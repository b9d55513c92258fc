/*
 * Runs UpdateClient against a local HTTPS server that the whole suite shares. A test publishes a
 * feed or serves raw bytes at a path, lets a client with program version 1.0.0 check that address
 * and compares the kind, status and reason of the result. Other tests go on to download into a
 * folder, or let DoUpdate raise its events on a recorder. The time of an accepted feed outlives
 * the client object, so the fixture gives the user's settings a fresh folder before a test makes
 * its first client.
 */
#include "update/update_client.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "feed_server.h"
#include "update/feed_publisher.h"
#include "update/feed_signature.h"

namespace t4200::update {
namespace {

using testing::FeedServer;
using Kind = CheckResult::Kind;

constexpr auto kShortTimeout = std::chrono::milliseconds(400);

class UpdateClientTest : public ::testing::Test {
protected:
    // One server for the suite: making a certificate and starting Python is the slow part.
    static void SetUpTestSuite() { shared_ = new FeedServer; }
    static void TearDownTestSuite() { delete shared_; }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server_.started()) << "no local HTTPS server";
        // Each test starts as an installation that has accepted no feed yet.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }

    // Publishes `files` as version `version` under /feed with the project's own tool code.
    void Publish(const std::map<QString, QByteArray>& files, const QString& version = "2.0.0",
                 const QString& appcomps = {}, const QByteArray& whatsNew = {}) {
        FeedRequest request;
        request.secretKeyFile = server_.secretKeyFile();
        request.baseUrl = server_.url(QStringLiteral("/feed"));
        request.outFolder = server_.root() + QStringLiteral("/feed");
        request.version = version;
        request.signature = FeedServer::kSignature;
        // appname goes with appcomps: a feed that lists no components for a restart names no
        // program to restart either.
        request.appname = appcomps.isEmpty() ? QString() : QStringLiteral("t4200sim");
        request.appcomps = appcomps;
        QDir().mkpath(sources_.path());
        if (!whatsNew.isEmpty()) {
            request.whatsNewFile = Write(QStringLiteral("whatsnew.txt"), whatsNew);
        }
        // The map iterates in name order, so help.cab is published before t4200sim_NEW. The
        // expected event order of a run relies on this.
        for (const auto& [name, bytes] : files) {
            request.files.append(Write(name, bytes));
        }
        // MakeFeed returns its error text, and an empty one means success. A failure here leaves
        // Publish but not the calling test, which goes on.
        ASSERT_EQ(MakeFeed(request), QString());
    }

    // Creates a source file for the feed and returns its path. The check is an EXPECT because
    // ASSERT needs a function that returns void. The file is closed as it goes out of scope, so
    // MakeFeed reads complete bytes.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(sources_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Makes a new client for one check. What a later check knows of an earlier feed therefore
    // cannot come from the client object.
    CheckResult Check(UpdateServer server) {
        UpdateClient client(std::move(server), QStringLiteral("1.0.0"));
        return client.NewVersionAvailable();
    }

    static inline FeedServer* shared_ = nullptr;
    // Bound when a fixture object is built, which GoogleTest does after SetUpTestSuite, so shared_
    // already points to the server.
    const FeedServer& server_ = *shared_;
    QTemporaryDir settings_;
    QTemporaryDir sources_;
    QTemporaryDir downloads_;
};

// Each case starts from a fresh copy of working server settings and changes at most one thing, so
// the outcome can be put down to that change. The kind tells two failures apart: Refused is for a
// control file that arrived but was not accepted, Error for one that could not be fetched.
TEST_F(UpdateClientTest, CheckOutcomes) {
    struct Case {
        const char* name;
        std::function<void(UpdateServer&)> change;
        Kind kind;
        UpdateStatus status;
        const char* reason;
    };
    Publish({{QStringLiteral("t4200sim_NEW"), "new program"}});
    server_.serve(QStringLiteral("/same/T4200SIM.INF"),
                  Read(server_.root() + "/feed/T4200SIM.INF"));
    const FeedKeyPair otherKey = MakeFeedKeyPair();
    const Case cases[] = {
        {"newer version published", [](UpdateServer&) {}, Kind::Found, UpdateStatus::Ok, ""},
        {"another key signed it", [&](UpdateServer& s) { s.publicKey = otherKey.publicBase64; },
         Kind::Refused, UpdateStatus::SignatureError, "not signed"},
        {"another signature text",
         [](UpdateServer& s) { s.signature = QStringLiteral("OTHERTEXT"); }, Kind::Refused,
         UpdateStatus::SignatureError, "another signature text"},
        {"no control file", [&](UpdateServer& s) { s.url = server_.url("/none/T4200SIM.INF"); },
         Kind::Error, UpdateStatus::UpdateNotFound, "HTTP 404"},
        {"wrong password", [](UpdateServer& s) { s.password = QStringLiteral("guess"); },
         Kind::Error, UpdateStatus::AccessError, "HTTP 401"},
        {"certificate not trusted", [](UpdateServer& s) { s.caFile.clear(); }, Kind::Error,
         UpdateStatus::AccessError, ""},
        {"server error", [&](UpdateServer& s) { s.url = server_.url("/status/500"); }, Kind::Error,
         UpdateStatus::AccessError, "HTTP 500"},
        {"redirect loop", [&](UpdateServer& s) { s.url = server_.url("/loop"); }, Kind::Error,
         UpdateStatus::AccessError, "redirects more than 5 times"},
        {"redirect to another host", [&](UpdateServer& s) { s.url = server_.url("/away"); },
         Kind::Error, UpdateStatus::AccessError, "redirects away"},
        {"a URL holding %2F", [&](UpdateServer& s) { s.url = server_.url("/a%2Fb/T4200SIM.INF"); },
         Kind::Error, UpdateStatus::UpdateNotFound,
         "/a%2Fb/T4200SIM.INF is not on the server (HTTP 404)"},
        {"an endless error answer", [&](UpdateServer& s) { s.url = server_.url("/endless/500"); },
         Kind::Error, UpdateStatus::AccessError, "answered HTTP 500"},
    };
    for (const Case& test : cases) {
        UpdateServer settings = server_.server();
        test.change(settings);
        const CheckResult result = Check(settings);
        EXPECT_EQ(result.kind, test.kind) << test.name << ": " << result.reason.toStdString();
        EXPECT_EQ(result.status, test.status) << test.name;
        EXPECT_TRUE(result.reason.contains(QLatin1StringView(test.reason)))
            << test.name << ": " << result.reason.toStdString();
    }
}

TEST_F(UpdateClientTest, AServerThatNeverAnswersTimesOut) {
    UpdateClient client(server_.server(QStringLiteral("/hang")), QStringLiteral("1.0.0"));
    client.SetReceiveTimeout(kShortTimeout);
    const CheckResult result = client.NewVersionAvailable();
    EXPECT_EQ(result.kind, Kind::Error);
    EXPECT_EQ(result.status, UpdateStatus::AccessError);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("sent nothing for 0.4 s")))
        << result.reason.toStdString();
}

// A file counts as an update when its version is above the program's 1.0.0: the same version gives
// None, 1.0.1 gives Found. The second Publish writes to the same feed folder as the first, so the
// check sees the new version at the same address.
TEST_F(UpdateClientTest, OnlyFilesNewerThanTheProgramAreUpdates) {
    Publish({{QStringLiteral("a.bin"), "a"}}, QStringLiteral("1.0.0"));
    EXPECT_EQ(Check(server_.server()).kind, Kind::None);
    Publish({{QStringLiteral("a.bin"), "a"}}, QStringLiteral("1.0.1"));
    const CheckResult found = Check(server_.server());
    ASSERT_EQ(found.kind, Kind::Found);
    ASSERT_EQ(found.updates.size(), 1u);
    EXPECT_EQ(found.updates[0].url.toString(), server_.url(QStringLiteral("/feed/a.bin")));
}

// A control file signed with the feed's key, as a publisher's old or odd feed would be.
QByteArray SignedFeed(const QByteArray& issued, const QByteArray& version) {
    // Builds a control file with one entry. An empty issued leaves its line out, which makes the
    // feed undated, while an empty version leaves newversion= without a value. The digest has the
    // 64 digits of a SHA-256 but belongs to no real file, which is enough for tests that check and
    // do not download.
    QByteArray text = "[update]\nsignature=" + FeedServer::kSignature.toLatin1() + "\n";
    if (!issued.isEmpty()) {
        text += "issued=" + issued + "\n";
    }
    return text + "[files]\ncount=1\n[file1]\nurl=a.bin\nnewversion=" + version +
           "\nsha256=" + QByteArray(64, 'a') + "\n";
}

TEST_F(UpdateClientTest, OldOrOddFeedsAreNeverOffered) {
    // The steps run in this order against the same settings, so they depend on each other. The
    // undated feed is accepted first because no dated one has been seen. The feed of
    // 2026-12-17T08:00:00Z then sets the mark: the same time passes again, the earlier
    // 2026-12-16T12:00:00Z is refused, and so is a feed without a time. Moving a step changes what
    // the later ones should give.
    const struct {
        const char* name;
        QByteArray feed;
        Kind kind;
        const char* reason;
    } steps[] = {
        // The program is 1.0.0; versions compare number by number, missing ones count as 0.
        {"an undated feed before any dated one", SignedFeed("", "1.0.1"), Kind::Found, ""},
        {"the same version", SignedFeed("2026-12-16T12:00:00Z", "1.0.0"), Kind::None, ""},
        {"a trailing zero", SignedFeed("2026-12-16T12:00:00Z", "1.0.0.0"), Kind::None, ""},
        {"an older version", SignedFeed("2026-12-16T12:00:00Z", "0.9.9"), Kind::None, ""},
        {"10 after 9", SignedFeed("2026-12-16T12:00:00Z", "1.0.10"), Kind::Found, ""},
        {"a letter", SignedFeed("2026-12-16T12:00:00Z", "v1.0"), Kind::Refused, "plain dotted"},
        {"a word", SignedFeed("2026-12-16T12:00:00Z", "old"), Kind::Refused, "plain dotted"},
        {"no version", SignedFeed("2026-12-16T12:00:00Z", ""), Kind::Refused, "plain dotted"},
        {"a local time", SignedFeed("2026-12-16T12:00:00", "2.0"), Kind::Refused, "UTC time"},
        {"a newer feed", SignedFeed("2026-12-17T08:00:00Z", "2.0"), Kind::Found, ""},
        {"the same feed again", SignedFeed("2026-12-17T08:00:00Z", "2.0"), Kind::Found, ""},
        {"an older feed replayed", SignedFeed("2026-12-16T12:00:00Z", "2.0"), Kind::Refused,
         "before the feed of 2026-12-17T08:00:00Z"},
        {"an undated feed after a dated one", SignedFeed("", "2.0"), Kind::Refused,
         "at no stated time"},
    };
    for (const auto& step : steps) {
        server_.serve(QStringLiteral("/odd/T4200SIM.INF"), step.feed);
        const CheckResult result = Check(server_.server(QStringLiteral("/odd/T4200SIM.INF")));
        EXPECT_EQ(result.kind, step.kind) << step.name << ": " << result.reason.toStdString();
        EXPECT_TRUE(result.reason.contains(QLatin1StringView(step.reason)))
            << step.name << ": " << result.reason.toStdString();
    }
}

// The idle time-out cannot end an answer that keeps arriving in small pieces, so a second bound
// covers the whole duration. For one request it is 256 / 64 = 4 s plus 0.4 s, which is 4.4 s; for
// the check it is 4.4 + 0.415 = 4.815 s. The limit of 8 s on the clock leaves room for a slow
// machine.
TEST_F(UpdateClientTest, ATrickleEndsAtTheBoundOfItsRequestAndOfTheCheck) {
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        // 0.4 s idle time-out plus 256 KiB at 64 KiB/s; the check adds the signature's 0.415 s.
        {"/trickle", "/trickle took longer than 4.4 s"},
        {"/slowloop", "the check for updates took longer than 4.815 s"},
    };
    for (const auto& test : cases) {
        UpdateClient client(server_.server(QLatin1StringView(test.path)), QStringLiteral("1.0.0"));
        client.SetReceiveTimeout(kShortTimeout);
        QElapsedTimer clock;
        clock.start();
        const CheckResult result = client.NewVersionAvailable();
        EXPECT_EQ(result.kind, Kind::Error) << test.path;
        EXPECT_TRUE(result.reason.contains(QLatin1StringView(test.reason)))
            << result.reason.toStdString();
        EXPECT_LT(clock.elapsed(), 8000) << test.path;
    }
}

// Downloads from an address that goes on sending while the receiver is slow, and checks that the
// waiting bytes do not pile up in memory. The digest in the feed plays no part, because the
// download is cancelled before there is a whole file to compare.
TEST_F(UpdateClientTest, AReaderThatLagsKeepsItsMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own allocations make the peak meaningless";
#endif
    const QByteArray digest(64, 'a');
    server_.serve(
        QStringLiteral("/lag/T4200SIM.INF"),
        "[update]\nsignature=" + FeedServer::kSignature.toLatin1() +
            "\n[files]\ncount=1\n[file1]\nurl=/endless/200\nnewversion=2\nsha256=" + digest + "\n");
    UpdateClient client(server_.server(QStringLiteral("/lag/T4200SIM.INF")),
                        QStringLiteral("1.0.0"));
    const CheckResult check = client.NewVersionAvailable();
    ASSERT_EQ(check.kind, Kind::Found) << check.reason.toStdString();
    QString error;
    const auto folder = PrivateFolder::Open(downloads_.path(), error);
    ASSERT_TRUE(folder);
    // ru_maxrss is the highest memory use of the process so far and does not fall again. The
    // difference between the two readings is thus the growth of the peak during the download, and
    // the limit of 64 * 1024 KiB is 64 MiB.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    // A busy window: each step of progress takes 20 ms while the network goes on sending.
    client.DownloadFile(check.updates[0], *folder, error, [&](qint64, qint64) {
        QThread::msleep(20);
        // Cancel is called from inside the progress callback, while DownloadFile is still running.
        // It is what ends this test's download.
        if (clock.elapsed() > 3000) {
            client.Cancel();
        }
    });
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is in KiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
}

TEST_F(UpdateClientTest, BadAnswersReachTheUserAsIncorrectSource) {
    // Three answers that are no usable control file, each for its own reason. The first is 100
    // bytes over the limit and consists of semicolons, the usual comment sign of INI files, so its
    // size is what stands out. The last names a file at an ftp address instead of one on the
    // update server.
    const std::pair<QByteArray, const char*> answers[] = {
        {QByteArray(kMaxControlFileBytes + 100, ';'), "larger than"},
        {"<html>login page</html>", "not an INI file"},
        {"[update]\nsignature=ZKV4200SM\n[files]\ncount=1\n[file1]\nurl=ftp://127.0.0.1/x\n",
         "points away"},
    };
    for (const auto& [bytes, reason] : answers) {
        server_.serve(QStringLiteral("/bad/T4200SIM.INF"), bytes);
        const CheckResult result = Check(server_.server(QStringLiteral("/bad/T4200SIM.INF")));
        EXPECT_EQ(result.kind, Kind::Refused) << reason;
        EXPECT_EQ(result.status, UpdateStatus::IncorrectSource) << reason;
        EXPECT_TRUE(result.reason.contains(QLatin1StringView(reason)))
            << result.reason.toStdString();
    }
}

// The files are changed after Publish, so the control file still lists the digests of the original
// bytes. "changed!" has 8 bytes like "original", so comparing sizes would not notice the change
// and the digest has to. The refused and the missing file must leave nothing in the folder.
TEST_F(UpdateClientTest, DownloadsAreVerifiedAndRefusedFilesNeverStay) {
    Publish({{QStringLiteral("good.bin"), "good bytes"},
             {QStringLiteral("tampered.bin"), "original"},
             {QStringLiteral("missing.bin"), "gone"}});
    QFile::remove(server_.root() + "/feed/missing.bin");
    {
        QFile tampered(server_.root() + "/feed/tampered.bin");
        ASSERT_TRUE(tampered.open(QIODevice::WriteOnly));
        tampered.write("changed!");
    }
    UpdateClient client(server_.server(), QStringLiteral("1.0.0"));
    const CheckResult check = client.NewVersionAvailable();
    ASSERT_EQ(check.kind, Kind::Found) << check.reason.toStdString();
    QString error;
    const auto folder = PrivateFolder::Open(downloads_.path(), error);
    ASSERT_TRUE(folder) << error.toStdString();
    std::map<QString, UpdateStatus> statuses;
    for (const UpdateFileEntry& entry : check.updates) {
        statuses[entry.FileName()] = client.DownloadFile(entry, *folder, error);
    }
    EXPECT_EQ(statuses[QStringLiteral("good.bin")], UpdateStatus::Ok);
    EXPECT_EQ(statuses[QStringLiteral("tampered.bin")], UpdateStatus::SignatureError);
    EXPECT_EQ(statuses[QStringLiteral("missing.bin")], UpdateStatus::UpdateNotFound);
    EXPECT_EQ(Read(downloads_.filePath(QStringLiteral("good.bin"))), QByteArray("good bytes"));
    // Hidden files are listed too, so a partial download left under a dotted name would also fail
    // the test.
    EXPECT_EQ(QDir(downloads_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("good.bin")});
}

TEST_F(UpdateClientTest, ProxyIsUsedWithItsCredentials) {
    Publish({{QStringLiteral("a.bin"), "a"}});
    UpdateClient client(server_.server(), QStringLiteral("1.0.0"));
    client.SetProxy({QStringLiteral("127.0.0.1"), server_.proxyPort(), FeedServer::kProxyUser,
                     FeedServer::kProxyPassword});
    EXPECT_EQ(client.NewVersionAvailable().kind, Kind::Found);
    // The server can be reached without the proxy as well, so a Found result alone would not show
    // that the proxy was used. The CONNECT line in the proxy's log does.
    EXPECT_TRUE(Read(server_.proxyLog()).contains("CONNECT 127.0.0.1:"));

    client.SetProxy({QStringLiteral("127.0.0.1"), server_.proxyPort(), FeedServer::kProxyUser,
                     QStringLiteral("wrong")});
    const CheckResult refused = client.NewVersionAvailable();
    EXPECT_EQ(refused.kind, Kind::Error);
    EXPECT_EQ(refused.status, UpdateStatus::AccessError);
}

// Records the run's events in order and answers as a user would.
class RecordingEvents : public UpdateEvents {
public:
    bool DownloadedWhatsNew(const QString& text) override {
        log.append(QStringLiteral("whatsnew:") + text);
        return true;
    }
    // Logs the list as it was offered, before changing it. An unticked name is replaced by an
    // empty string, not removed, so the other entries keep their positions. Names in untick must
    // occur in the list, because indexOf gives -1 for others and replace needs a valid position.
    // With cancelOnList set, client must be set too.
    void GetFileList(QStringList& list) override {
        log.append(QStringLiteral("files:") + list.join(u','));
        for (const QString& name : untick) {
            list.replace(list.indexOf(name), QString());
        }
        if (cancelOnList) {
            client->Cancel();
        }
    }
    void FileProgress(const QString& fileName, qint64 position, qint64 size) override {
        // The network layer may report the last position more than once.
        if (position == size && !log.contains(QStringLiteral("done:") + fileName)) {
            log.append(QStringLiteral("done:") + fileName);
        }
    }
    void Status(const QString& text, UpdateStatus status) override {
        // The number is filled in before the text is appended, so a percent sign in the text is
        // not taken for a placeholder.
        log.append(QStringLiteral("status:%1:").arg(static_cast<int>(status)) + text);
    }
    bool AppRestart() override {
        log.append(QStringLiteral("restart"));
        return true;
    }

    UpdateClient* client = nullptr;
    QStringList untick;
    bool cancelOnList = false;
    QStringList log;
};

// The log must match exactly, so an additional event, such as a status report in a successful run,
// fails the test too.
TEST_F(UpdateClientTest, UpdateRunRaisesItsEventsInOrder) {
    Publish({{QStringLiteral("help.cab"), "help"}, {QStringLiteral("t4200sim_NEW"), "program"}},
            QStringLiteral("2.0.0"), QStringLiteral("t4200sim_NEW"), "Faster ramps.");
    UpdateClient client(server_.server(), QStringLiteral("1.0.0"));
    RecordingEvents events;
    const UpdateRunResult run = client.DoUpdate(events, downloads_.path());
    EXPECT_EQ(events.log, (QStringList{"whatsnew:Faster ramps.", "files:help.cab,t4200sim_NEW",
                                       "done:help.cab", "done:t4200sim_NEW", "restart"}));
    EXPECT_TRUE(run.completed);
    EXPECT_TRUE(run.restart);
    EXPECT_EQ(run.control.appname, QStringLiteral("t4200sim"));
}

// Unticking the program leaves a completed run without a restart, since the one component to
// install was not downloaded. A cancelled run is not completed, and it raises no status event,
// because the user's own choice is not an error.
TEST_F(UpdateClientTest, UntickedAndCancelledRunsDownloadNothingMore) {
    Publish({{QStringLiteral("help.cab"), "help"}, {QStringLiteral("t4200sim_NEW"), "program"}},
            QStringLiteral("2.0.0"), QStringLiteral("t4200sim_NEW"));
    UpdateClient client(server_.server(), QStringLiteral("1.0.0"));

    RecordingEvents untickProgram;
    untickProgram.untick = {QStringLiteral("t4200sim_NEW")};
    const UpdateRunResult partial = client.DoUpdate(untickProgram, downloads_.path());
    EXPECT_TRUE(partial.completed);
    EXPECT_FALSE(partial.restart) << "no component of the restart was downloaded";
    EXPECT_EQ(partial.downloaded, QStringList{QStringLiteral("help.cab")});

    // The first run left help.cab in downloads_, so the cancelled run needs a folder of its own to
    // show that it stored nothing.
    QTemporaryDir empty;
    RecordingEvents cancel;
    cancel.client = &client;
    cancel.cancelOnList = true;
    const UpdateRunResult cancelled = client.DoUpdate(cancel, empty.path());
    EXPECT_FALSE(cancelled.completed);
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
    EXPECT_FALSE(cancel.log.join(u' ').contains(QStringLiteral("status:")));
}

// The control file stays on the server, so the check succeeds and the run fails when it fetches
// the file. The status must be the last event: no restart question may follow it.
TEST_F(UpdateClientTest, ErrorsOfARunAreReportedWithTheirStatus) {
    Publish({{QStringLiteral("a.bin"), "a"}});
    QFile::remove(server_.root() + "/feed/a.bin");
    UpdateClient client(server_.server(), QStringLiteral("1.0.0"));
    RecordingEvents events;
    const UpdateRunResult run = client.DoUpdate(events, downloads_.path());
    EXPECT_FALSE(run.completed);
    EXPECT_TRUE(events.log.last().startsWith(QStringLiteral("status:2:")))
        << events.log.join(u'|').toStdString();
}

}  // namespace
}  // namespace t4200::update
