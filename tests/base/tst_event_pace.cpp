#include "base/event_pace.h"
#include "common/recording_desktop.h"

#include <QTest>
#include <QThread>

class TestEventPace : public QObject {
    Q_OBJECT
private slots:
    // Two paced loops of one desktop (a page's lines inside the run's files)
    // let events run once an interval, not once each: a yield by one starts
    // the interval again for the other, however long ago the other began.
    void pacesOfOneDesktopShareTheirInterval()
    {
        RecordingDesktop desktop;
        desktop.eventIntervalMs = 30;
        vs::EventPace outer(desktop);
        QThread::msleep(40);
        vs::EventPace inner(desktop);
        inner.WhenDue();
        QCOMPARE(desktop.doEventsCalls, 1);
        outer.WhenDue();
        for (int i = 0; i < vs::EventPace::kStepsPerLook; ++i)
            outer.Step();
        QCOMPARE(desktop.doEventsCalls, 1);
        QThread::msleep(40);
        outer.WhenDue();
        inner.WhenDue();
        QCOMPARE(desktop.doEventsCalls, 2);
    }

    void intervalZeroYieldsAtEveryStep()
    {
        RecordingDesktop desktop;
        vs::EventPace pace(desktop);
        for (int i = 0; i < 3; ++i)
            pace.Step();
        QCOMPARE(desktop.doEventsCalls, 3);
    }
};

QTEST_GUILESS_MAIN(TestEventPace)
#include "tst_event_pace.moc"
