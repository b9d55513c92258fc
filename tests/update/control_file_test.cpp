/*
 * Tests ParseControlFile, which turns the text of an update control file into a ControlFile or an
 * error message. One test feeds a full file and compares the parsed fields; the other runs a table
 * of bad files and expects no result and a telling message for each. Small builders put the texts
 * together, so that a bad row differs from a well-formed file in one respect. The parser gets
 * bytes and a URL, so nothing is downloaded.
 */
#include "update/control_file.h"

#include <gtest/gtest.h>

#include "update/ini_text.h"

namespace t4200::update {
namespace {

// Relative URLs are resolved against this address, and the "points away" rows differ from it in
// scheme, host or port.
const QUrl kControlUrl(QStringLiteral("https://updates.example.org/update/T4200SIM.INF"));
// 64 hex digits, the length of a SHA-256 digest of 32 bytes.
const QByteArray kDigest = QByteArray(64, 'a');

// The section stays open at its end: keys appended after it still belong to this file, which the
// first test uses to give its second file a targetdir and flags.
QByteArray FileSection(int index, const QByteArray& url) {
    return "[file" + QByteArray::number(index) + "]\nurl=" + url + "\nsha256=" + kDigest +
           "\nnewversion=1.0\n";
}

// The text mixes what a hand-edited file may hold: a byte order mark, a comment, section and key
// names in differing case, and both CRLF and LF line ends.
TEST(ControlFile, ReadsEveryKeyAndResolvesRelativeUrls) {
    const QByteArray text =
        "\xEF\xBB\xBF; published by the trainer\r\n"
        "[UPDATE]\r\nSignature=ZKV4200SM\r\ndate=01/02/2027\r\ntime=10:30\r\nunconditional=1\r\n"
        "issued=2027-02-01T10:30:05Z\r\n"
        "descr=Spring release\r\n"
        "[application]\r\nappupdate=1\r\nappname=t4200sim\r\nappparam=--quiet\r\n"
        "appcomps=t4200sim_NEW help.cab\r\n"
        "[whatsnew]\r\nfile=whatsnew.txt\r\nsha256=" +
        kDigest + "\r\n[files]\r\ncount=2\r\n" + FileSection(1, "t4200sim_NEW") +
        FileSection(2, "https://updates.example.org/other/help.cab") +
        "targetdir={APP}\\help\ncompressed=1\nmandatory=1\nhidden=0\n";
    const ControlFileResult result = ParseControlFile(text, kControlUrl);
    // An assertion, not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(result.control) << result.error.toStdString();
    const ControlFile& control = *result.control;
    EXPECT_EQ(control.signature, QStringLiteral("ZKV4200SM"));
    EXPECT_EQ(control.date, QStringLiteral("01/02/2027"));
    EXPECT_EQ(control.issued, QDateTime(QDate(2027, 2, 1), QTime(10, 30, 5), Qt::UTC));
    EXPECT_TRUE(control.unconditional);
    EXPECT_TRUE(control.appupdate);
    EXPECT_EQ(control.appparam, QStringLiteral("--quiet"));
    EXPECT_EQ(control.appcomps, QStringLiteral("t4200sim_NEW help.cab"));
    // The relative name replaces the last part of the control URL: /update/T4200SIM.INF becomes
    // /update/whatsnew.txt.
    EXPECT_EQ(control.whatsnew.toString(),
              QStringLiteral("https://updates.example.org/update/whatsnew.txt"));
    // Must stop the test when the size is wrong, since the checks below index both entries.
    ASSERT_EQ(control.files.size(), 2u);
    EXPECT_EQ(control.files[0].url.toString(),
              QStringLiteral("https://updates.example.org/update/t4200sim_NEW"));
    EXPECT_EQ(control.files[0].FileName(), QStringLiteral("t4200sim_NEW"));
    EXPECT_EQ(control.files[1].targetdir, QStringLiteral("{APP}\\help"));
    EXPECT_EQ(control.files[1].newversion, QStringLiteral("1.0"));
    EXPECT_TRUE(control.files[1].compressed && control.files[1].mandatory);
    EXPECT_FALSE(control.files[1].hidden);
    // The parsed digest is raw bytes, so the 64 digits are decoded to 32 bytes before comparing.
    EXPECT_EQ(control.files[1].sha256, QByteArray::fromHex(kDigest));
}

// Writes the count without any file sections, so a row can make the two disagree: Header(2) with
// one FileSection lacks [file2].
QByteArray Header(int count) {
    return "[update]\nsignature=ZKV4200SM\n[files]\ncount=" + QByteArray::number(count) + "\n";
}

// Here count and sections agree, so only the amount is at fault. A section takes about 100 bytes,
// which makes 10,000 of them roughly 1 MB, and the expected message shows that the size limit
// answers before the limit on files.
QByteArray ManyEntries(int count) {
    QByteArray text = Header(count);
    for (int index = 1; index <= count; ++index) {
        text += FileSection(index, "f" + QByteArray::number(index));
    }
    return text;
}

// One row of the table; name only labels a failure.
struct BadAnswer {
    const char* name;
    QByteArray text;
    const char* error;  // a part of the message the user sees
};

TEST(ControlFile, RefusesEveryBadAnswerWithAClearMessage) {
    // The well-formed base for rows that cut it short or add to it. Its last 40 bytes are the 16
    // of the newversion line with the line break before it, and 24 digits of the digest, so the
    // truncated row keeps 40 of 64 digits.
    const QByteArray good = Header(1) + FileSection(1, "a.bin");
    // Rows state the one fault that the message must name. The binary row gives its length, 12,
    // because a plain literal would end at the NUL: 9 bytes for the section line and 3 after it.
    // The very long line exceeds the limit by the 6 characters of "descr=". The two rows with
    // 10,000 entries differ in size: the first only claims them in count and so reaches the check
    // on the number of files.
    const BadAnswer cases[] = {
        {"huge", QByteArray(kMaxControlFileBytes + 1, ';'), "larger than"},
        {"truncated mid-way", good.first(good.size() - 40), "no valid sha256"},
        {"cut before its files", Header(2) + FileSection(1, "a.bin"), "[file2] is missing"},
        {"not an INI file", "<html><body>Welcome</body></html>\n", "not an INI file: line 1"},
        {"binary", QByteArray("[update]\n\0\x01\x02", 12), "NUL"},
        {"no sections", "count=1\n", "before the first section"},
        {"10,000 entries in a small file", Header(10000), "more than the 500 files"},
        {"10,000 entries written out", ManyEntries(10000), "larger than"},
        {"a count that says more", Header(3) + FileSection(1, "a") + FileSection(2, "b"),
         "[file3] is missing"},
        {"a count that says less", Header(1) + FileSection(1, "a") + FileSection(2, "b"),
         "there is a [file2]"},
        {"a count that is no number", Header(1).replace("count=1", "count=lots"), "not a number"},
        {"a file: URL", Header(1) + FileSection(1, "file:///etc/passwd"), "points away"},
        {"an ftp: URL", Header(1) + FileSection(1, "ftp://updates.example.org/a"), "points away"},
        {"another host", Header(1) + FileSection(1, "https://evil.example.net/a"), "points away"},
        {"another port", Header(1) + FileSection(1, "https://updates.example.org:8443/a"),
         "points away"},
        {"plain http", Header(1) + FileSection(1, "http://updates.example.org/a"), "points away"},
        {"a URL without a file name", Header(1) + FileSection(1, "dir/"), "without a file name"},
        {"two files of one name", Header(2) + FileSection(1, "a") + FileSection(2, "sub/a"),
         "listed before"},
        {"a bad digest", Header(1) + "[file1]\nurl=a\nsha256=12ab\nnewversion=1\n",
         "no valid sha256"},
        {"a section given twice", good + "[file1]\n", "repeats a section"},
        {"a key given twice", "[update]\nsignature=a\nsignature=b\n", "repeats a key"},
        {"a very long line", "[update]\ndescr=" + QByteArray(kMaxIniLineLength, 'x'), "too long"},
        {"no [files]", "[update]\nsignature=x\n", "no [files]"},
        {"a quote that moves the updater's arguments",
         Header(1) + FileSection(1, "a") + "[application]\nappparam=a\" \"/elsewhere/\" x\n",
         "quotation mark"},
        {"a quoted program name", Header(1) + FileSection(1, "a") + "[application]\nappname=\"x\n",
         "quotation mark"},
        // The updater's command line splits on every character up to the space.
        {"a tab that moves the download folder",
         Header(1) + FileSection(1, "a") + "[application]\nappparam=x\t/elsewhere/ a\n",
         "control character"},
        {"a vertical tab in the program",
         Header(1) + FileSection(1, "a") + "[application]\nappname=t4200sim\x0b/tmp/evil\n",
         "control character"},
        {"a control character in the components",
         Header(1) + FileSection(1, "a") + "[application]\nappcomps=a\x01b\n", "control character"},
        // Only listed files, which the digests cover, are handed to the updater.
        {"a component above the downloads",
         Header(1) + FileSection(1, "a") + "[application]\nappcomps=a ../t4200sim_NEW\n",
         "not one of the listed files"},
        {"an absolute component",
         Header(1) + FileSection(1, "a") + "[application]\nappcomps=/home/x/t4200sim_NEW\n",
         "not one of the listed files"},
        {"a backslash component",
         Header(1) + FileSection(1, "a") + "[application]\nappcomps=..\\t4200sim_NEW\n",
         "not one of the listed files"},
        {"a component that was not listed",
         Header(1) + FileSection(1, "a") + "[application]\nappcomps=swaprun\n",
         "not one of the listed files"},
        {"a version with a letter",
         Header(1) + FileSection(1, "a").replace("newversion=1.0", "newversion=v1.0"),
         "plain dotted numbers"},
        {"an issue time that is no UTC time",
         Header(1).replace("[files]", "issued=yesterday\n[files]") + FileSection(1, "a"),
         "UTC time"},
    };
    // Expectations rather than assertions, so one failing row does not hide the rows after it.
    for (const BadAnswer& bad : cases) {
        const ControlFileResult result = ParseControlFile(bad.text, kControlUrl);
        EXPECT_FALSE(result.control) << bad.name;
        // Compares a part of the message only, so its wording around that part may change without
        // breaking the row.
        EXPECT_TRUE(result.error.contains(QLatin1StringView(bad.error)))
            << bad.name << ": " << result.error.toStdString();
    }
}

}  // namespace
}  // namespace t4200::update
