/*
 * Exercises the panel's drawn widgets: number pictures and the decimal separator, the instruments'
 * range, value, repaint and accessibility rules, lamps, colour buttons, shape blocks, the stale
 * veil, the clock, and painting at any size. PaintCounter counts one widget's paint events with an
 * event filter. RepaintWatch shows that widget beside a sentinel and waits for the sentinel to
 * repaint, so no paint of the widget by then means nothing was asked for. receptionMeter builds
 * the preset ArcMeter that several tests share. The lamp tests query BlinkClock::running(), a
 * single clock shared by all flashing lamps, so each test leaves no lamp flashing.
 */
#include "widgets/arc_meter.h"
#include "widgets/arrow_line.h"
#include "widgets/blink_clock.h"
#include "widgets/clock.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/level_bar.h"
#include "widgets/number_picture.h"
#include "widgets/panel_colours.h"
#include "widgets/shape_block.h"
#include "widgets/stale_veil.h"
#include "widgets/thermometer.h"
#include "widgets/vertical_bar.h"

#include <QAccessible>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Counts the paint events one widget receives.
class PaintCounter : public QObject
{
public:
    // The counter has no parent; RepaintWatch holds it as a member, so it lives exactly as long as
    // the watch.
    explicit PaintCounter(QWidget *watched)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event through: the filter only counts.
        return false;
    }
};

// A shown window holding the widget under test beside a sentinel. Repainting the sentinel
// flushes every pending update of the window in the same pass, so "no paint of the widget
// by then" means its setter asked for none, without waiting on a clock.
class RepaintWatch
{
public:
    // The widget is added to the window's layout, which reparents it to m_window, so the window
    // deletes it. Callers therefore pass a raw new or released pointer.
    explicit RepaintWatch(QWidget *widget)
        : m_widget(widget)
        , m_sentinel(new QWidget)
        , m_widgetPaints(widget)
        , m_sentinelPaints(m_sentinel)
    {
        auto *layout = new QHBoxLayout(&m_window);
        layout->addWidget(m_widget);
        // The sentinel needs an area; an empty widget would never receive a paint event to wait
        // for.
        m_sentinel->setMinimumSize(10, 10);
        layout->addWidget(m_sentinel);
        m_window.show();
        // If the window is never exposed, no later count means anything, so the whole run stops.
        if (!QTest::qWaitForWindowExposed(&m_window))
            qFatal("window not exposed");
    }

    // Paints of the widget since the previous call, once all pending updates have been drawn.
    int paintsAfterFlush()
    {
        // The count is taken before update(), so the wait ends only on a paint asked for by this
        // call.
        const int sentinelBefore = m_sentinelPaints.count;
        m_sentinel->update();
        if (!QTest::qWaitFor([&] { return m_sentinelPaints.count > sentinelBefore; }))
            qFatal("window never repainted");
        const int paints = m_widgetPaints.count;
        // The count is reset so that each call reports only the paints since the previous one.
        m_widgetPaints.count = 0;
        return paints;
    }

private:
    // Declared first, the window is built before the counters and destroyed after them.
    QWidget m_window;
    QWidget *m_widget;
    QWidget *m_sentinel;
    // Members are initialised in declaration order, so m_sentinel is already set when
    // m_sentinelPaints is built from it.
    PaintCounter m_widgetPaints;
    PaintCounter m_sentinelPaints;
};

std::unique_ptr<ArcMeter> receptionMeter()
{
    auto meter = std::make_unique<ArcMeter>();
    meter->setRange(-130, -20);
    meter->setValueUnit(u"dBm"_s);
    // The picture "##0.0" shows one decimal, so -120 reads "-120,0 dBm".
    meter->setValueFormat(u"##0.0"_s);
    // Tests below set this same caption again to check that an unchanged caption draws nothing.
    meter->setCaption(u"???"_s);
    meter->setValue(-120);
    return meter;
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void numberPicture_data();
    void numberPicture();
    void numberPictureSeparatorAndNonFinite();
    void instrumentsUseTheDesktopsDecimalSeparator_data();
    void instrumentsUseTheDesktopsDecimalSeparator();

    void lowerLimitNeverZeroOrBelow_data();
    void lowerLimitNeverZeroOrBelow();
    void valueOutsideRangeIsPinnedWithItsTrueText();
    void valueRefusesNonFiniteAndSignalsOnlyChanges();
    void instrumentRepaintsOnlyWhenTheDrawingChanges();

    void accessibleInstrumentInGroup();
    void accessibleLamp();
    void accessibleButtonLampAndShapeBlockPress();
    void accessibleColourButtonIsAPushButton();
    void staleVeilMutesButKeepsTheState();

    void lampSizeAcceptedOnlyFrom4To40_data();
    void lampSizeAcceptedOnlyFrom4To40();
    void flashingLampBlinksOnlyWhileChecked();
    void flashingLampsShareOneClock();
    void buttonLampIsMomentary();
    void indicatorLampIgnoresClicks();
    void lampSettersSilentWhenUnchanged();

    void colourButtonClickNeverToggles();
    void levelBarHintTellsExtremesWithTheirTime();
    void shapeBlockSignalsAndSilentBrush();
    void clockRunsByItself();
    void everyWidgetPaints();
};

void TestWidgets::numberPicture_data()
{
    // In a picture, "#" is an optional digit, "0" a required one, "." marks the decimals, written
    // as a comma by default, and ";" starts the picture used for negative values.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one decimal") << 85.04 << u"##0.0"_s << u"85,0"_s;
    QTest::newRow("reception level") << -85.04 << u"##0.0"_s << u"-85,0"_s;
    QTest::newRow("three integer digits") << -120.0 << u"##0.0"_s << u"-120,0"_s;
    QTest::newRow("two decimals") << 1.5 << u"##0.00"_s << u"1,50"_s;
    QTest::newRow("no decimals") << 42.4 << u"##0"_s << u"42"_s;
    // The required "0" before the point and the one after it give "0,0" even for zero.
    QTest::newRow("zero keeps the mandatory digits") << 0.0 << u"##0.0"_s << u"0,0"_s;
    QTest::newRow("leading zeros") << 7.0 << u"000"_s << u"007"_s;
    QTest::newRow("half rounds up") << 0.05 << u"##0.0"_s << u"0,1"_s;
    QTest::newRow("negative half rounds away from zero") << -2.5 << u"##0"_s << u"-3"_s;
    // 2.675 is stored in binary a little below 2.675, yet it must round to 2,68, as the decimal
    // would.
    QTest::newRow("rounds the decimal as written") << 2.675 << u"##0.00"_s << u"2,68"_s;
    // 0.1 + 0.2 is stored as 0.30000000000000004 and must still show as "0,30".
    QTest::newRow("sum of binary fractions") << 0.1 + 0.2 << u"0.00"_s << u"0,30"_s;
    QTest::newRow("carry into the integer part") << 9.96 << u"##0.0"_s << u"10,0"_s;
    // The carry from 999.95 makes four integer digits, more than "#0" has, and none of them is
    // dropped.
    QTest::newRow("carry beyond the placeholders") << 999.95 << u"#0.0"_s << u"1000,0"_s;
    // -0.04 rounds to zero, and zero is shown without a minus sign.
    QTest::newRow("rounds to zero, no minus") << -0.04 << u"##0.0"_s << u"0,0"_s;
    QTest::newRow("rounds to zero without decimals") << -0.4 << u"##0"_s << u"0"_s;
    QTest::newRow("large beyond placeholders") << 123456.7 << u"##0.0"_s << u"123456,7"_s;
    QTest::newRow("very large") << 1e15 << u"##0"_s << u"1000000000000000"_s;
    // The negative picture replaces the sign: -3 shows in brackets, with no minus.
    QTest::newRow("negative picture") << -3.0 << u"##0.0;(##0.0)"_s << u"(3,0)"_s;
    QTest::newRow("negative picture literal minus") << -12.34 << u"##0.0;- ##0.0"_s << u"- 12,3"_s;
    QTest::newRow("positive with negative picture") << 3.0 << u"##0.0;(##0.0)"_s << u"3,0"_s;
    // -0.01 rounds to zero, so the positive picture is used and no brackets appear.
    QTest::newRow("negative picture, rounds to zero") << -0.01 << u"##0.0;(##0.0)"_s << u"0,0"_s;
    // The negative picture has its own decimal count: two here, against one in the positive part.
    QTest::newRow("negative picture with its own decimals") << -1.25 << u"0.0;(0.00)"_s << u"(1,25)"_s;
    // An empty negative section falls back to the positive picture with a minus sign.
    QTest::newRow("empty negative picture") << -1.0 << u"0.0;"_s << u"-1,0"_s;
    QTest::newRow("optional decimals dropped") << 1.0 << u"0.##"_s << u"1"_s;
    QTest::newRow("optional decimals kept") << 1.5 << u"0.##"_s << u"1,5"_s;
    // With only "#" before the point, 0.5 has no integer digit at all and starts with the
    // separator.
    QTest::newRow("no integer digit required") << 0.5 << u"#.##"_s << u",5"_s;
    QTest::newRow("literals stay") << 12.345 << u"##0.0 W"_s << u"12,3 W"_s;
}

void TestWidgets::numberPicture()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, picture), expected);
}

void TestWidgets::numberPictureSeparatorAndNonFinite()
{
    // The third argument replaces the default comma as the decimal separator.
    QCOMPARE(formatNumber(-85.04, u"##0.0"_s, u'.'), u"-85.0"_s);
    QCOMPARE(formatNumber(std::numeric_limits<double>::quiet_NaN(), u"##0.0"_s), u"NaN"_s);
    QCOMPARE(formatNumber(-std::numeric_limits<double>::infinity(), u"##0.0"_s), u"-∞"_s);
    // The largest double is a 309-digit integer, and "##0" writes every digit out.
    QCOMPARE(formatNumber(std::numeric_limits<double>::max(), u"##0"_s).size(), 309);
}

// The desktop's numbers, whatever language the texts are in (LC_NUMERIC).
void TestWidgets::instrumentsUseTheDesktopsDecimalSeparator_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << u"12,5 W"_s;
    QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << u"12.5 W"_s;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << u"12,5 W"_s;
    QTest::newRow("the C locale") << QLocale::c() << u"12.5 W"_s;
}

void TestWidgets::instrumentsUseTheDesktopsDecimalSeparator()
{
    QFETCH(QLocale, desktop);
    QFETCH(QString, expected);
    // A default-constructed QLocale copies the current default, so it can be restored after the
    // bar is built. The value is set after the restore, so the expected text shows that the bar
    // keeps the locale it was built under.
    const QLocale before;
    QLocale::setDefault(desktop);
    VerticalBar bar;
    QLocale::setDefault(before);
    bar.setValueUnit(u"W"_s);
    bar.setValue(12.5);
    QCOMPARE(bar.valueText(), expected);
}

void TestWidgets::lowerLimitNeverZeroOrBelow_data()
{
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("stored");
    // A lower limit of zero or below is stored as 0.0001, while a positive one is kept as given.
    QTest::newRow("zero") << 0.0 << 0.0001;
    QTest::newRow("negative") << -5.0 << 0.0001;
    QTest::newRow("positive kept") << 10.0 << 10.0;
}

void TestWidgets::lowerLimitNeverZeroOrBelow()
{
    QFETCH(double, given);
    QFETCH(double, stored);
    VerticalBar bar;
    bar.setRange(0, 40);
    bar.setLimitLower(given);
    QCOMPARE(bar.limitLower(), stored);
    // The "LimitLower" Qt property must report the same stored value as the getter.
    QCOMPARE(bar.property("LimitLower").toDouble(), stored);
}

void TestWidgets::valueOutsideRangeIsPinnedWithItsTrueText()
{
    Thermometer amplifier;
    amplifier.setRange(10, 60);
    amplifier.setValueUnit(u"°C"_s);
    // -60 is below the range 10..60. The drawing is pinned to the bottom of the scale, but the
    // text still shows the true value.
    amplifier.setValue(-60);
    QVERIFY(amplifier.isBelowRange());
    QVERIFY(!amplifier.isAboveRange());
    QCOMPARE(amplifier.valueText(), u"-60,0 °C"_s);
    QCOMPARE(amplifier.scalePosition(amplifier.value()), 0.0);

    amplifier.setValue(75);
    QVERIFY(amplifier.isAboveRange());
    QCOMPARE(amplifier.scalePosition(amplifier.value()), 1.0);
    amplifier.setValue(35);
    QVERIFY(!amplifier.isBelowRange() && !amplifier.isAboveRange());
    // 35 is the middle of 10..60: (35 - 10) / (60 - 10) = 0.5.
    QCOMPARE(amplifier.scalePosition(amplifier.value()), 0.5);
}

void TestWidgets::valueRefusesNonFiniteAndSignalsOnlyChanges()
{
    const auto meter = receptionMeter();
    QSignalSpy changes(meter.get(), &AnalogInstrument::valueChanged);

    // -120 is already the value, so setting it again emits nothing. NaN and infinity are refused
    // and leave the value at -120.
    meter->setValue(-120);
    meter->setValue(std::numeric_limits<double>::quiet_NaN());
    meter->setValue(std::numeric_limits<double>::infinity());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(meter->value(), -120.0);

    // Writing through the "Value" property must behave like setValue: a single signal carrying the
    // new value.
    meter->setProperty("Value", -85.5);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toDouble(), -85.5);
    QCOMPARE(meter->valueText(), u"-85,5 dBm"_s);
}

void TestWidgets::instrumentRepaintsOnlyWhenTheDrawingChanges()
{
    auto owned = receptionMeter();
    ArcMeter *meter = owned.release();   // the watch's window owns it from here
    RepaintWatch watch(meter);
    meter->setValue(-85.0);
    // This first flush absorbs the paints caused by showing the window and by the change to -85.
    watch.paintsAfterFlush();

    meter->setValue(-85.0);
    QCOMPARE(watch.paintsAfterFlush(), 0);
    // -85.001 formats as "-85,0", like -85, so the drawing does not change and no paint is
    // expected.
    meter->setValue(-85.001);   // same text, pointer on the same step
    QCOMPARE(watch.paintsAfterFlush(), 0);
    // The caption and range are the values receptionMeter already set. The test expects none of
    // these three calls to repaint the meter.
    meter->setCaption(u"???"_s);
    meter->setRange(-130, -20);
    meter->setLimitLower(10);
    QCOMPARE(watch.paintsAfterFlush(), 0);

    meter->setValue(-60.0);
    // A real change of the drawing gives exactly one paint once the flush has run.
    QCOMPARE(watch.paintsAfterFlush(), 1);
    meter->setCaption(u"Champ Reçu "_s);
    QCOMPARE(watch.paintsAfterFlush(), 1);
}

void TestWidgets::accessibleInstrumentInGroup()
{
    QGroupBox group(u"Réception VHF"_s);
    // The pointer is released from its unique_ptr and reparented, so the group box deletes the
    // meter.
    auto *meter = receptionMeter().release();
    meter->setParent(&group);
    meter->setCaption(u"Champ Reçu "_s);
    meter->setValue(-85.04);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(meter);
    QVERIFY(iface);
    // The name is the caption without its trailing blank, then " — " and the group's title.
    QCOMPARE(iface->text(QAccessible::Name), u"Champ Reçu — Réception VHF"_s);
    QCOMPARE(iface->text(QAccessible::Value), u"-85,0 dBm"_s);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), -85.04);
    QCOMPARE(value->minimumValue().toDouble(), -130.0);
    QCOMPARE(value->maximumValue().toDouble(), -20.0);

    // An explicit accessible name replaces the composed one entirely.
    meter->setAccessibleName(u"Niveau reçu VHF"_s);
    QCOMPARE(iface->text(QAccessible::Name), u"Niveau reçu VHF"_s);

    // The nearest group names it, trailing blanks left out.
    QGroupBox outer(u"Logique VHF "_s);
    // Only the nearest group counts, and its trailing blanks are dropped; the outer title never
    // appears.
    QGroupBox inner(u"Ecoute Audio  "_s, &outer);
    LevelBar level(&inner);
    QCOMPARE(level.groupCaption(), u"Ecoute Audio"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(&level)->text(QAccessible::Name), u"Ecoute Audio"_s);
}

void TestWidgets::accessibleLamp()
{
    QGroupBox reception(u"Réception VHF"_s);
    Lamp rx(&reception);
    rx.setCaption(u"Rx"_s);
    QGroupBox connection(u"Connexion "_s);
    Lamp link(&connection);

    QAccessibleInterface *rxFace = QAccessible::queryAccessibleInterface(&rx);
    QAccessibleInterface *linkFace = QAccessible::queryAccessibleInterface(&link);
    QVERIFY(rxFace && linkFace);
    // A lamp with a caption reads "caption — group, state". Without a caption it reads the group
    // title, trimmed, then the state.
    QCOMPARE(rxFace->text(QAccessible::Name), u"Rx — Réception VHF, éteint"_s);
    QCOMPARE(linkFace->text(QAccessible::Name), u"Connexion, éteint"_s);
    QCOMPARE(rxFace->role(), QAccessible::StaticText);

    QVERIFY(rxFace->state().checkable);
    QVERIFY(!rxFace->state().checked);
    QCOMPARE(rxFace->text(QAccessible::Value), u"éteint"_s);
    rx.setChecked(true);
    QVERIFY(rxFace->state().checked);
    QCOMPARE(rxFace->text(QAccessible::Value), u"allumé"_s);
    QCOMPARE(rxFace->text(QAccessible::Name), u"Rx — Réception VHF, allumé"_s);
    // An indicator lamp is checkable for a screen reader but offers no Press action.
    QVERIFY(!rxFace->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TestWidgets::accessibleButtonLampAndShapeBlockPress()
{
    Lamp matrixInput;
    matrixInput.setMode(Lamp::Mode::Button);
    QSignalSpy lampClicks(&matrixInput, &Lamp::clicked);
    QCOMPARE(QAccessible::queryAccessibleInterface(&matrixInput)->role(), QAccessible::Button);
    QAccessibleActionInterface *lampActions = QAccessible::queryAccessibleInterface(&matrixInput)->actionInterface();
    QVERIFY(lampActions);
    QVERIFY(lampActions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The Press action clicks once, and the lamp in Button mode is not left checked afterwards.
    lampActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(lampClicks.count(), 1);
    QVERIFY(!matrixInput.isChecked());

    QGroupBox quad(u"Quad "_s);
    ShapeBlock block(&quad);
    QSignalSpy pressed(&block, &ShapeBlock::pressed);
    QSignalSpy blockClicks(&block, &ShapeBlock::clicked);
    QAccessibleInterface *blockFace = QAccessible::queryAccessibleInterface(&block);
    QCOMPARE(blockFace->text(QAccessible::Name), u"Quad"_s);
    // One Press action on a block must emit both pressed and clicked.
    blockFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(blockClicks.count(), 1);
}

// A colour button is a push button to a screen reader: "Press", never a
// toggle; its lit state is spoken as pressed.
void TestWidgets::accessibleColourButtonIsAPushButton()
{
    ColourButton open(u"&Ouverture Relais"_s);
    QSignalSpy clicks(&open, &ColourButton::clicked);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&open);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    // The "&" that marks the keyboard shortcut is left out of the spoken name.
    QCOMPARE(iface->text(QAccessible::Name), u"Ouverture Relais"_s);
    const QStringList actions = iface->actionInterface()->actionNames();
    QCOMPARE(actions.value(0), QAccessibleActionInterface::pressAction());
    QVERIFY(!actions.contains(QAccessibleActionInterface::toggleAction()));
    QVERIFY(!iface->state().checkable);
    QVERIFY(!iface->state().pressed);
    // A checked colour button is reported as pressed, never as checked, and it stays
    // non-checkable.
    open.setChecked(true);
    QVERIFY(iface->state().pressed);
    QVERIFY(!iface->state().checked);
    // Pressing through accessibility clicks once without changing the checked state.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);
    QVERIFY(open.isChecked());
}

// A value not up to date is drawn under a grey veil: the instrument looks
// different from a current one, and a lit lamp still differs from an unlit one.
void TestWidgets::staleVeilMutesButKeepsTheState()
{
    const auto picture = [](QWidget &widget) {
        // Every widget is grabbed at no less than 60x40, so even a tiny size hint leaves pixels to
        // compare.
        widget.resize(widget.sizeHint().expandedTo(QSize(60, 40)));
        return widget.grab().toImage();
    };
    ArcMeter meter;
    meter.setRange(-130, -20);
    meter.setValue(-85);
    const QImage current = picture(meter);
    StaleVeil::set(&meter, true);
    QVERIFY(StaleVeil::isSet(&meter));
    const QImage veiled = picture(meter);
    QVERIFY(veiled != current);
    StaleVeil::set(&meter, false);
    // Clearing the veil must give back exactly the picture drawn before it was set.
    QCOMPARE(picture(meter), current);

    // The lit lamp's colour is muted, not gone: it keeps more red than the unlit one.
    const auto reddest = [](const QImage &image) {
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Redness is red minus the mean of green and blue: pure red scores 255, and any
                // grey scores 0.
                most = std::max(most, c.red() - (c.green() + c.blue()) / 2);
            }
        return most;
    };
    Lamp lit;
    lit.setColorOn(PanelColours::red);
    lit.setColorOff(PanelColours::silver);
    lit.setChecked(true);
    Lamp unlit;
    unlit.setColorOn(PanelColours::red);
    unlit.setColorOff(PanelColours::silver);
    StaleVeil::set(&lit, true);
    StaleVeil::set(&unlit, true);
    const QImage litVeiled = picture(lit);
    const QImage unlitVeiled = picture(unlit);
    // Under the veil, the lit lamp must still exceed the unlit one by more than 40 points of
    // redness.
    QVERIFY(reddest(litVeiled) > reddest(unlitVeiled) + 40);
    StaleVeil::set(&lit, false);
    // The veil mutes the colour: without it, the lit lamp is redder still.
    QVERIFY(reddest(litVeiled) < reddest(picture(lit)));
}

void TestWidgets::lampSizeAcceptedOnlyFrom4To40_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("3 refused") << 3 << false;
    QTest::newRow("4 accepted") << 4 << true;
    QTest::newRow("40 accepted") << 40 << true;
    QTest::newRow("41 refused") << 41 << false;
    QTest::newRow("negative refused") << -13 << false;
}

void TestWidgets::lampSizeAcceptedOnlyFrom4To40()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    Lamp lamp;
    QCOMPARE(lamp.lampWidth(), 13);
    QCOMPARE(lamp.lampHeight(), 13);
    // Sizes are first set to 20 and 22, so a refused size can be told apart from the default 13.
    QVERIFY(lamp.setLampWidth(20));
    QVERIFY(lamp.setLampHeight(22));

    QCOMPARE(lamp.setLampWidth(size), accepted);
    QCOMPARE(lamp.setLampHeight(size), accepted);
    // A refused size leaves the previous size unchanged.
    QCOMPARE(lamp.lampWidth(), accepted ? size : 20);
    QCOMPARE(lamp.lampHeight(), accepted ? size : 22);
    // The size hint is exactly the lamp's size.
    QCOMPARE(lamp.sizeHint(), QSize(lamp.lampWidth(), lamp.lampHeight()));
}

void TestWidgets::flashingLampBlinksOnlyWhileChecked()
{
    Lamp voip;
    voip.setFrequency(10);   // blinks quickly so the test waits little
    // Flashing alone neither blinks nor starts the shared clock while the lamp is unchecked, and
    // the lamp stays dark.
    voip.setFlashing(true);
    QVERIFY(!voip.isBlinking());
    QVERIFY(!BlinkClock::running());
    QVERIFY(!voip.isLit());

    voip.setChecked(true);
    QVERIFY(voip.isBlinking());
    QVERIFY(BlinkClock::running() && BlinkClock::running()->isTicking());
    // The three waits must see dark, lit and dark again, so the lamp really alternates.
    QTRY_VERIFY(!voip.isLit());
    QTRY_VERIFY(voip.isLit());
    QTRY_VERIFY(!voip.isLit());

    voip.setChecked(false);
    QVERIFY(!voip.isBlinking());
    // Unchecking the only flashing lamp makes the shared clock go away.
    QVERIFY(!BlinkClock::running());
    QVERIFY(!voip.isLit());

    voip.setChecked(true);
    // When flashing stops on a checked lamp, it stays steadily lit and the clock goes, since no
    // lamp is blinking.
    voip.setFlashing(false);
    QVERIFY(!voip.isBlinking());
    QVERIFY(!BlinkClock::running());
    QVERIFY(voip.isLit());
}

void TestWidgets::flashingLampsShareOneClock()
{
    std::vector<std::unique_ptr<Lamp>> column;
    for (int row = 0; row < 22; ++row) {
        column.push_back(std::make_unique<Lamp>());
        column.back()->setFrequency(10);
        column.back()->setFlashing(true);
        column.back()->setChecked(true);
    }
    BlinkClock *clock = BlinkClock::running();
    QVERIFY(clock);
    // Twenty-two flashing lamps share one clock, which counts them all.
    QCOMPARE(clock->lampCount(), 22);

    // In step: every lamp shows the same half at any moment, through several changes.
    for (int change = 0; change < 3; ++change) {
        const bool lit = column.front()->isLit();
        // The first lamp's change is waited for, then every lamp is read in the same moment. One
        // clock driving all of them makes them agree.
        QTRY_VERIFY(column.front()->isLit() != lit);
        for (const auto &lamp : column)
            QCOMPARE(lamp->isLit(), !lit);
    }

    column.front()->setChecked(false);
    column.back().reset();
    // Unchecking one lamp and destroying another both take a lamp off the clock: 22 - 2 = 20.
    QCOMPARE(clock->lampCount(), 20);
    column.clear();
    // Destroying the remaining lamps removes the last user of the clock, so none is running.
    QVERIFY(!BlinkClock::running());
}

void TestWidgets::buttonLampIsMomentary()
{
    Lamp lamp;
    lamp.setMode(Lamp::Mode::Button);
    lamp.setColorOn(PanelColours::red);
    lamp.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lamp));

    int clicks = 0;
    bool litAtClick = true;
    bool checkedAtClick = true;
    connect(&lamp, &Lamp::clicked, this, [&] {
        ++clicks;
        litAtClick = lamp.isLit();
        checkedAtClick = lamp.isChecked();
    });
    QSignalSpy toggles(&lamp, &Lamp::toggled);

    // A press lights and checks the lamp, but the click only comes with the release.
    QTest::mousePress(&lamp, Qt::LeftButton);
    QVERIFY(lamp.isChecked());
    QVERIFY(lamp.isLit());
    QCOMPARE(clicks, 0);
    QTest::mouseRelease(&lamp, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    // By the time clicked is emitted, the lamp is already out and unchecked. It toggled twice: on
    // at the press, off at the release.
    QVERIFY(!litAtClick);
    QVERIFY(!checkedAtClick);
    QCOMPARE(toggles.count(), 2);

    // Let go outside: out, but no click.
    QTest::mousePress(&lamp, Qt::LeftButton);
    // A release outside the lamp, at (-5, -5), turns it off but gives no click.
    QTest::mouseRelease(&lamp, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(!lamp.isChecked());
    QCOMPARE(clicks, 1);

    // The keyboard works it the same way.
    lamp.setFocus();
    // Space works like the mouse: the press lights the lamp, and the release clicks and turns it
    // off.
    QTest::keyPress(&lamp, Qt::Key_Space);
    QVERIFY(lamp.isLit());
    QTest::keyRelease(&lamp, Qt::Key_Space);
    QCOMPARE(clicks, 2);
    QVERIFY(!lamp.isChecked());
}

void TestWidgets::indicatorLampIgnoresClicks()
{
    Lamp lamp;
    lamp.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lamp));
    QSignalSpy clicks(&lamp, &Lamp::clicked);
    QTest::mouseClick(&lamp, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!lamp.isChecked());
    // Even a programmatic click() emits nothing from an indicator lamp.
    lamp.click();
    QCOMPARE(clicks.count(), 0);
}

void TestWidgets::lampSettersSilentWhenUnchanged()
{
    // A raw new, because the watch's window takes ownership through its layout.
    auto *lamp = new Lamp;
    RepaintWatch watch(lamp);
    watch.paintsAfterFlush();
    QSignalSpy toggles(lamp, &Lamp::toggled);

    lamp->setChecked(false);
    // Each of these four changes leaves the drawing as it was, so none may repaint the lamp or
    // toggle it.
    lamp->setColorOn(PanelColours::red);   // not lit: nothing to show
    lamp->setLampWidth(13);
    lamp->setFlashing(true);               // not checked: still dark
    QCOMPARE(watch.paintsAfterFlush(), 0);
    QCOMPARE(toggles.count(), 0);

    lamp->setChecked(true);
    // Checking changes the drawing, so at least one paint and exactly one toggle are expected.
    QVERIFY(watch.paintsAfterFlush() >= 1);
    QCOMPARE(toggles.count(), 1);
    lamp->setFlashing(false);
    lamp->setChecked(true);
    // This flush absorbs the paint from stopping the flashing, so the next count sees only the off
    // colour.
    watch.paintsAfterFlush();
    lamp->setColorOff(PanelColours::silver);   // lit: the off colour does not show
    QCOMPARE(watch.paintsAfterFlush(), 0);
    QCOMPARE(toggles.count(), 1);
}

void TestWidgets::colourButtonClickNeverToggles()
{
    ColourButton button(u"Marche"_s);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QSignalSpy toggles(&button, &QAbstractButton::toggled);

    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // Only the release emits clicked, and a click never checks the button.
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!button.isChecked());

    button.setChecked(true);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(button.isChecked());
    // Only the program's own setChecked counts; a mouse click on a checked button leaves it
    // checked and emits no toggle.
    QCOMPARE(toggles.count(), 1);   // only the program's own setChecked
}

void TestWidgets::levelBarHintTellsExtremesWithTheirTime()
{
    LevelBar level;
    level.setValueUnit(u"%"_s);
    QDateTime now(QDate(2026, 12, 12), QTime(18, 3, 17));
    // The lambda captures now by reference, so advancing now sets the time stamp of the next
    // value.
    level.setTimeSource([&] { return now; });
    // Before any value is set, the tooltip shows only the current value.
    QCOMPARE(level.toolTip(), u"Valeur : 0,0 %"_s);

    // The values are 12.5 at the start, 0.0 ten seconds later, 87.5 105 seconds after that, and
    // 12.5 a minute later. The last value changes neither extreme, so the tooltip names 0.0 and
    // 87.5 with the times they were set.
    level.setValue(12.5);
    now = now.addSecs(10);
    level.setValue(0.0);
    now = now.addSecs(105);
    level.setValue(87.5);
    now = now.addSecs(60);
    level.setValue(12.5);

    QCOMPARE(level.toolTip(), u"Valeur : 12,5 %\n"
                              "Minimum : 0,0 % le 12/12/2026 à 18:03:27\n"
                              "Maximum : 87,5 % le 12/12/2026 à 18:05:12"_s);
    // Resetting the extremes leaves only the current value in the tooltip.
    level.resetExtremes();
    QCOMPARE(level.toolTip(), u"Valeur : 12,5 %"_s);
}

void TestWidgets::shapeBlockSignalsAndSilentBrush()
{
    // A raw new, because the watch's window owns the block.
    auto *block = new ShapeBlock;
    RepaintWatch watch(block);
    watch.paintsAfterFlush();
    block->setBrushColor(PanelColours::lime);
    // A new brush colour repaints once; setting the same colour again repaints nothing.
    QCOMPARE(watch.paintsAfterFlush(), 1);
    block->setBrushColor(PanelColours::lime);
    QCOMPARE(watch.paintsAfterFlush(), 0);

    QSignalSpy pressed(block, &ShapeBlock::pressed);
    QSignalSpy released(block, &ShapeBlock::released);
    QSignalSpy clicked(block, &ShapeBlock::clicked);
    QTest::mouseClick(block, Qt::RightButton);
    QCOMPARE(pressed.count(), 1);
    // A right click reports the pressed and released buttons, but only a left click counts as
    // clicked.
    QCOMPARE(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(released.count(), 1);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(block, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mousePress(block, Qt::LeftButton);
    QTest::mouseRelease(block, Qt::LeftButton, {}, QPoint(-3, -3));
    // A left release outside the block still counts as a release, the third, but gives no click.
    QCOMPARE(released.count(), 3);
    QCOMPARE(clicked.count(), 1);
}

void TestWidgets::clockRunsByItself()
{
    Clock clock;
    const QDateTime first = clock.shownDateTime();
    // The shown time has no milliseconds.
    QCOMPARE(first.time().msec(), 0);
    // The shown time is within one second of the current time.
    QVERIFY(std::abs(first.secsTo(QDateTime::currentDateTime())) <= 1);
    // The clock must advance on its own within 5 seconds, with nothing set from outside.
    QTRY_VERIFY_WITH_TIMEOUT(clock.shownDateTime() > first, 5000);
    QCOMPARE(QAccessible::queryAccessibleInterface(&clock)->text(QAccessible::Value), clock.shownText());
}

void TestWidgets::everyWidgetPaints()
{
    std::vector<std::unique_ptr<QWidget>> widgets;
    // The unique_ptr<ArcMeter> converts to unique_ptr<QWidget>, so every kind of widget fits in
    // one list.
    widgets.push_back(receptionMeter());
    auto bar = std::make_unique<VerticalBar>();
    bar->setRange(0, 5);
    bar->setValueFormat(u"##0.00"_s);
    // 7 lies above the range 0..5, so painting a pinned value is covered too.
    bar->setValue(7);
    widgets.push_back(std::move(bar));
    auto thermometer = std::make_unique<Thermometer>();
    thermometer->setRange(10, 60);
    thermometer->setValue(-60);
    widgets.push_back(std::move(thermometer));
    auto level = std::make_unique<LevelBar>();
    level->setValue(42);
    widgets.push_back(std::move(level));
    auto emptyRange = std::make_unique<VerticalBar>();
    // A range whose ends are equal must still paint.
    emptyRange->setRange(5, 5);
    widgets.push_back(std::move(emptyRange));
    for (const Lamp::Shape shape : {Lamp::Shape::Round, Lamp::Shape::ArrowUp, Lamp::Shape::ArrowLeft, Lamp::Shape::Rectangle}) {
        auto lamp = std::make_unique<Lamp>();
        lamp->setShape(shape);
        lamp->setCaption(u"Relayage"_s);
        lamp->setChecked(true);
        widgets.push_back(std::move(lamp));
    }
    widgets.push_back(std::make_unique<ColourButton>(u"Télécharger Application"_s));
    widgets.push_back(std::make_unique<Clock>());
    for (const ArrowLine::Direction direction : {ArrowLine::Direction::Right, ArrowLine::Direction::Up}) {
        auto arrow = std::make_unique<ArrowLine>();
        arrow->setDirection(direction);
        widgets.push_back(std::move(arrow));
    }
    for (const ShapeBlock::Form form : {ShapeBlock::Form::Rectangle, ShapeBlock::Form::RoundRect, ShapeBlock::Form::Ellipse}) {
        auto block = std::make_unique<ShapeBlock>();
        block->setForm(form);
        widgets.push_back(std::move(block));
    }

    for (const auto &widget : widgets) {
        // Every widget is grabbed at its size hint, at 1x1, at 0x0 and at a wide, flat 400x30.
        // Only an empty size may give a null pixmap.
        for (const QSize size : {widget->sizeHint(), QSize(1, 1), QSize(0, 0), QSize(400, 30)}) {
            widget->resize(size);
            const QPixmap picture = widget->grab();
            QCOMPARE(picture.isNull(), size.isEmpty());
        }
    }
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
