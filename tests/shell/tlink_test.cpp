/*
 * Checks a link label by its visible state and by what activating it causes. Clicks and keys are
 * simulated on a shown label, while a URL catcher and a signal spy record whether the target was
 * opened or the label's own signal was emitted. Hover is tested by sending enter and leave events
 * straight to the label.
 */
#include "shell/tlink.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include "url_catcher.h"

using t4200::shell::LinkLabel;

class TLinkTest : public QObject {
    Q_OBJECT
private:
    static QColor FontColour(const LinkLabel& link) {
        return link.palette().color(QPalette::WindowText);
    }

private Q_SLOTS:
    void LooksLikeALink() {
        LinkLabel link(QStringLiteral("Morvane"));
        QVERIFY(link.font().underline());
        QCOMPARE(FontColour(link), QColor(Qt::blue));
        // The label is never shown here, so this width does not come from a layout.
        QCOMPARE(link.width(), 50);
    }

    // With a target the desktop opens it and the label's own event does not run; without one
    // only the event runs. Mouse and keyboard do the same.
    void AClickOpensTheTargetOrRunsTheEvent_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("opened");
        QTest::newRow("web") << "https://www.morvane-drives.com/"
                             << QUrl("https://www.morvane-drives.com/");
        // Only the spaces are encoded, as %20; the colon, question mark and ampersand stay as they
        // are.
        QTest::newRow("mail") << "mailto:a@b.c?Subject=Report: v 1&Body=Hi"
                              << QUrl("mailto:a@b.c?Subject=Report:%20v%201&Body=Hi");
        // A bare path is expected to become a file URL.
        QTest::newRow("file") << "/opt/t4200sim/QSTART01.PDF"
                              << QUrl::fromLocalFile("/opt/t4200sim/QSTART01.PDF");
        // The empty URL marks the row where nothing may be opened.
        QTest::newRow("no target") << QString() << QUrl();
    }
    void AClickOpensTheTargetOrRunsTheEvent() {
        QFETCH(QString, target);
        QFETCH(QUrl, opened);
        UrlCatcher desktop;
        LinkLabel link(QStringLiteral("link"));
        link.SetURL(target);
        // Left click, Space and Return make three activations, and the right click adds none. Each
        // row therefore expects three opened URLs and no signal, or no URL and three signals.
        QSignalSpy clicked(&link, &LinkLabel::Clicked);
        link.show();
        QVERIFY(QTest::qWaitForWindowExposed(&link));

        QTest::mouseClick(&link, Qt::LeftButton);
        link.setFocusPolicy(Qt::TabFocus);
        link.setFocus();
        QTest::keyClick(&link, Qt::Key_Space);
        QTest::keyClick(&link, Qt::Key_Return);
        QTest::mouseClick(&link, Qt::RightButton);  // not a click of the link

        const QList<QUrl> expected = opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>(3, opened);
        QCOMPARE(desktop.Opened, expected);
        QCOMPARE(clicked.count(), opened.isEmpty() ? 3 : 0);
    }

    void TheMouseOverTheLinkShowsHoverColourAndHand() {
        LinkLabel link(QStringLiteral("link"));
        link.SetHoverColor(Qt::darkGreen);
        // A cursor unlike both the default and the hand, so the check after leaving proves that
        // the label's own cursor was restored.
        link.setCursor(Qt::IBeamCursor);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        // sendEvent() delivers at once, so the colour and cursor can be checked without moving a
        // real pointer.
        QCoreApplication::sendEvent(&link, &enter);
        QCOMPARE(FontColour(link), QColor(Qt::darkGreen));
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
        QCOMPARE(FontColour(link), QColor(Qt::blue));
        QCOMPARE(link.cursor().shape(), Qt::IBeamCursor);
    }
};

QTEST_MAIN(TLinkTest)
#include "tlink_test.moc"
