// When a job handed to the print scheduler counts as printed: the job
// states the scheduler reports, and the ten seconds it has to report one.

#include "reports/PrintJobWatch.h"

#include <QTest>

using namespace vb;
using State = PrintJobWatch::JobState;
using Verdict = PrintJobWatch::Verdict;

Q_DECLARE_METATYPE(vb::PrintJobWatch::Verdict)

class TestPrintJobWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The protocol's job-state values, and what each means after a moment
    // and once the ten seconds are up.
    void verdicts_data() {
        QTest::addColumn<int>("ippState");
        QTest::addColumn<Verdict>("early");
        QTest::addColumn<Verdict>("late");
        QTest::newRow("pending") << 3 << Verdict::Taken << Verdict::Taken;
        QTest::newRow("held (a disabled queue)") << 4 << Verdict::Taken << Verdict::Taken;
        QTest::newRow("processing") << 5 << Verdict::Taken << Verdict::Taken;
        QTest::newRow("stopped") << 6 << Verdict::Watching << Verdict::Lost;
        QTest::newRow("canceled") << 7 << Verdict::Lost << Verdict::Lost;
        QTest::newRow("aborted") << 8 << Verdict::Lost << Verdict::Lost;
        QTest::newRow("completed") << 9 << Verdict::Taken << Verdict::Taken;
        QTest::newRow("no answer") << 0 << Verdict::Watching << Verdict::Lost;
        QTest::newRow("no such state") << 10 << Verdict::Watching << Verdict::Lost;
    }
    void verdicts() {
        QFETCH(int, ippState);
        const State state = PrintJobWatch::fromIpp(ippState);
        QTEST(PrintJobWatch::verdict(state, 0), "early");
        QTEST(PrintJobWatch::verdict(state, PrintJobWatch::kLimitMs - 1), "early");
        QTEST(PrintJobWatch::verdict(state, PrintJobWatch::kLimitMs), "late");
    }
};

QTEST_GUILESS_MAIN(TestPrintJobWatch)
#include "tst_printjobwatch.moc"
