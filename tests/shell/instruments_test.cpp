#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "shell/information_artwork.h"
#include "shell/widgets/knob.h"
#include "shell/widgets/motor_picture.h"
#include "shell/widgets/number_display.h"
#include "shell/widgets/rocker_switch.h"
#include "shell/widgets/slider.h"

using namespace t4200::shell;

namespace {

// Presses the left button at `from`, moves to each point in turn with it held, releases there.
void Drag(QWidget& widget, QPoint from, std::initializer_list<QPoint> path) {
    const auto send = [&widget](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, widget.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    QPoint at = from;
    for (const QPoint point : path) {
        at = point;
        send(QEvent::MouseMove, at, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The mean lightness of the image's pixels in `area`.
double Lightness(const QImage& image, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += image.pixelColor(x, y).lightnessF();
        }
    }
    return sum / (area.width() * area.height());
}

// A picture drawn into `box` of a larger transparent image, as `draw` paints it.
template <typename Draw>
QImage Drawn(QSize image_size, const QRectF& box, Draw draw) {
    QImage image(image_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, box);
    return image;
}

void Wheel(QWidget& widget, int angle) {
    QWheelEvent event(QPointF(20, 20), widget.mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class InstrumentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void NumberDisplayFormats_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("is_signed");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("power_off");
        QTest::addColumn<QString>("shown");
        QTest::newRow("AM volts") << 4 << 2 << false << 5.0 << false << QStringLiteral(" 5.00");
        QTest::newRow("AM full scale")
            << 4 << 2 << false << 10.0 << false << QStringLiteral("10.00");
        QTest::newRow("no sign on AM")
            << 4 << 2 << false << -3.256 << false << QStringLiteral(" 3.26");
        QTest::newRow("MP hertz") << 5 << 0 << false << 1440.4 << false << QStringLiteral(" 1440");
        QTest::newRow("powered off is blank") << 5 << 0 << false << 1440.0 << true << QString();
        QTest::newRow("RPM reverse")
            << 5 << 0 << true << -1750.0 << false << QStringLiteral("-1750");
        QTest::newRow("no minus zero")
            << 5 << 0 << true << -0.2 << false << QStringLiteral("    0");
        QTest::newRow("too wide shows dashes")
            << 4 << 0 << true << -12345.0 << false << QStringLiteral("----");
    }
    void NumberDisplayFormats() {
        QFETCH(int, digits);
        QFETCH(int, decimals);
        QFETCH(bool, is_signed);
        QFETCH(double, value);
        QFETCH(bool, power_off);
        QFETCH(QString, shown);
        NumberDisplay display({.Digits = digits, .Decimals = decimals, .Signed = is_signed});
        display.SetValue(value);
        display.SetPowerOff(power_off);
        QCOMPARE(display.Shown(), shown);
    }

    void KnobFollowsWheelAndKeysWithinItsScale() {
        Knob knob(QString(), {.Minimum = 0, .Maximum = 10, .Resolution = 0.005});
        knob.resize(116, 150);
        QSignalSpy moved(&knob, &Knob::ValueChanged);
        Wheel(knob, 120);
        QCOMPARE(knob.Value(), 0.1);
        Wheel(knob, 60);  // half a notch waits for the other half
        QCOMPARE(moved.count(), 1);
        Wheel(knob, 60);
        QCOMPARE(knob.Value(), 0.2);
        QTest::keyClick(&knob, Qt::Key_PageUp);
        QCOMPARE(knob.Value(), 1.2);
        QTest::keyClick(&knob, Qt::Key_Down);
        QCOMPARE(knob.Value(), 1.1);
        QTest::keyClick(&knob, Qt::Key_End);
        QCOMPARE(knob.Value(), 10.0);
        Wheel(knob, 120);  // stops at the end of the scale
        QCOMPARE(knob.Value(), 10.0);
        QCOMPARE(moved.count(), 5);
        knob.SetValue(3.0);  // the model's position is shown without a signal
        QCOMPARE(moved.count(), 5);
    }

    void KnobTurnsByDraggingNotByClicking() {
        Knob knob(QString(), {.Minimum = 0, .Maximum = 200, .Resolution = 0.1});
        knob.resize(116, 150);
        knob.SetValue(40.0);
        QSignalSpy moved(&knob, &Knob::ValueChanged);
        // A click anywhere, on the dial's far end or the value caption, leaves the knob.
        for (const QPoint at : {QPoint(100, 120), QPoint(58, 30), QPoint(58, 140)}) {
            QTest::mouseClick(&knob, Qt::LeftButton, Qt::NoModifier, at);
        }
        Drag(knob, QPoint(100, 120), {QPoint(102, 119)});  // a tremble, not a drag
        QCOMPARE(moved.count(), 0);
        QCOMPARE(knob.Value(), 40.0);
        // Up and right turn it clockwise, from where it was: 200 pixels sweep the scale.
        Drag(knob, QPoint(100, 120), {QPoint(100, 100), QPoint(110, 90)});
        QCOMPARE(knob.Value(), 80.0);
        Drag(knob, QPoint(10, 10), {QPoint(10, 30)});
        QCOMPARE(knob.Value(), 60.0);
        Drag(knob, QPoint(10, 10), {QPoint(10, 400)});  // stops at the end of the scale
        QCOMPARE(knob.Value(), 0.0);
        QVERIFY(!knob.hasFocus());
    }

    void SliderSnapsToWholeSteps() {
        Slider slider(QString(), {.Minimum = 0, .Maximum = 100, .Resolution = 1, .Decimals = 0});
        slider.resize(64, 150);  // track from 24 to 124
        slider.show();
        QTest::keyClick(&slider, Qt::Key_Up);
        QTest::keyClick(&slider, Qt::Key_PageUp);
        QCOMPARE(slider.Value(), 11.0);
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
        QCOMPARE(slider.Value(), 11.0);  // a click on the track does not jump
        // The thumb follows the pointer: the track is 100 pixels long here.
        Drag(slider, QPoint(40, 100), {QPoint(40, 80), QPoint(40, 60)});
        QCOMPARE(slider.Value(), 51.0);
    }

    // The fan steps once per fan interval of simulated time however the calls fall; switched
    // off it stands, and switched on again, or after a new session set the clock back, it steps
    // one interval later.
    // The half of the rocker that names the state is the bright one: it lit O when on.
    void TheRockerLightsTheHalfOfItsState() {
        RockerSwitch rocker;
        rocker.resize(60, 112);
        for (const bool on : {true, false}) {
            rocker.setChecked(on);
            const QImage image = rocker.grab().toImage();
            // The rocker between its bezel, above the pilot lamp: I above, O below.
            const QRect upper(14, 14, 32, 30);
            const QRect lower(14, 50, 32, 30);
            QVERIFY2((Lightness(image, upper) > Lightness(image, lower)) == on,
                     on ? "on" : "off");
        }
    }

    // The pictures keep inside their box and their parts apart at any size: the About box's
    // brochure button was cropped, and the announcement's brochure had the KB800 dot over its
    // name.
    void ThePicturesKeepTheirShapeAtAnySize() {
        const QSize image(200, 260);
        for (const QRectF box : {QRectF(20, 20, 40, 48), QRectF(20, 20, 110, 150)}) {
            const QImage cover = Drawn(image, box, artwork::BrochureCover);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (!box.adjusted(-1, -1, 1, 1).contains(QPointF(x, y))) {
                        QVERIFY2(cover.pixelColor(x, y).alpha() == 0,
                                 qPrintable(QStringLiteral("%1 x %2: painted at %3, %4")
                                                .arg(box.width())
                                                .arg(box.height())
                                                .arg(x)
                                                .arg(y)));
                    }
                }
            }
        }
        // The dot and the name are two bands of the accent colour with clear rows between, at
        // the announcement's size and at the brochure's.
        for (const QRectF box : {QRectF(0, 0, 150, 230), QRectF(0, 0, 90, 71)}) {
            const QImage drive = Drawn(image, box, artwork::Kb800Drive);
            int bands = 0;
            bool in_band = false;
            for (int y = 0; y < image.height(); ++y) {
                bool accent = false;
                for (int x = 0; x < image.width() && !accent; ++x) {
                    const QColor colour = drive.pixelColor(x, y);
                    accent = colour.alpha() > 200 && colour.blue() > 140 && colour.red() < 90;
                }
                bands += accent && !in_band ? 1 : 0;
                in_band = accent;
            }
            QVERIFY2(bands == 2, qPrintable(QStringLiteral("%1 x %2: %3 bands")
                                                .arg(box.width())
                                                .arg(box.height())
                                                .arg(bands)));
        }
    }

    void FanTurnsWithSimulatedTime() {
        MotorPictureWidget motor;
        const t4200::MotorPicture on{.FanOn = true, .FanInterval = 50};
        const t4200::MotorPicture off{.FanOn = false, .FanInterval = 50};
        struct Step {
            const t4200::MotorPicture& Model;
            std::int64_t NowMs;
            int Angle;
        };
        for (const Step& step :
             {Step{on, 0, 0}, Step{on, 49, 0}, Step{on, 50, 12}, Step{on, 175, 36},
              Step{on, 199, 36}, Step{on, 200, 48}, Step{off, 300, 48}, Step{on, 1000, 48},
              Step{on, 1050, 60}, Step{on, 10, 60}, Step{on, 60, 72}, Step{on, 1560, 72 + 360}}) {
            motor.Show(step.Model, step.NowMs);
            QCOMPARE(motor.AngleDegrees(), step.Angle % 360);
        }
    }
};

QTEST_MAIN(InstrumentsTest)
#include "instruments_test.moc"
