#include "ui/grids/CaptionHeader.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace {

// A list of records with `captions` above its columns, under `header` (Qt's own when null).
std::unique_ptr<QTableWidget> list(const QStringList& captions, QHeaderView* header = nullptr)
{
    auto grid = std::make_unique<QTableWidget>();
    if (header)
        grid->setHorizontalHeader(header);
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    return grid;
}

} // namespace

class TestCaptionHeader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Measured once, a header still asks the room Qt's own does for the same captions: after a
    // caption is set anew and after the list's font grows.
    void asksTheRoomOfItsCaptions()
    {
        const QStringList captions{"ClientID", "LastName", "FirstName"};
        auto qts = list(captions);
        auto* header = new CaptionHeader(Qt::Horizontal);
        auto ours = list(captions, header);
        QCOMPARE(header->sizeHint(), qts->horizontalHeader()->sizeHint());

        for (QTableWidget* grid : {qts.get(), ours.get()})
            grid->horizontalHeaderItem(1)->setText(QStringLiteral("The last name of the household's head"));
        QCOMPARE(header->sizeHint(), qts->horizontalHeader()->sizeHint());

        QFont large = ours->font();
        large.setPointSizeF(large.pointSizeF() * 2);
        for (QTableWidget* grid : {qts.get(), ours.get()})
            grid->setFont(large);
        QVERIFY(qts->horizontalHeader()->sizeHint().height() > QFontMetrics(large).height());
        QCOMPARE(header->sizeHint(), qts->horizontalHeader()->sizeHint());
    }
};

QTEST_MAIN(TestCaptionHeader)
#include "tst_captionheader.moc"
