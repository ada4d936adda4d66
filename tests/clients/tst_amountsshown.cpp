// Amounts of money as every window, report and file that shows a stored amount shows it.
#include "ClientFixture.h"

#include "ExportFile.h"
#include "GridTexts.h"
#include "RowEditorCatalog.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "engine/FixedMeasurer.h"
#include "engine/ReportLayout.h"
#include "frmClientSummary.h"
#include "frmPaymentHistory.h"
#include "frmQuickEntryPayment.h"
#include "rptPaymentHistory.h"
#include "ui/grids/DataGrid.h"
#include "ui/grids/FlexGrid.h"

#include <QFile>
#include <QTabWidget>

namespace {

// Amounts as an older version may have stored them, each paid by a client of its own today:
// the amount as every window and report shows it, and as a file for another program holds it.
struct StoredAmount {
    const char* stored; // an SQLite literal
    const char* shown;
    const char* inFile;
};
const StoredAmount amounts[] = {
    {"12.345", "$12.345", "12.345"},                      // a fraction of a cent
    {"-5", "-$5.00", "-5"},                               // below zero
    {"-0.005", "-$0.005", "-0.005"},                      // below zero, less than a cent
    {"1234567.891", "$1,234,567.891", "1234567.891"},     // grouped, with a fraction of a cent
    {"0", "$0.00", "0"},
    {"NULL", "", ""},
};

// A client for each amount, in the order of the table and of their names, with its payment.
struct AmountsFixture : ClientFixture {
    CatalogInstalled catalog;
    QList<qint64> clients;
    QList<qint64> payments;

    AmountsFixture()
    {
        db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
        for (const StoredAmount& amount : amounts) {
            const qint64 key = client(QStringLiteral("Client %1").arg(clients.size() + 1), "Ann", "1 Elm St");
            clients << key;
            payments << db.insert(QStringLiteral("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid) "
                                                 "VALUES (?, ?, 1, %1)")
                                      .arg(QLatin1String(amount.stored)),
                                  {key, Clock::today().toString(Qt::ISODate)});
        }
    }
};

QStringList expected(const char* StoredAmount::*form)
{
    QStringList texts;
    for (const StoredAmount& amount : amounts)
        texts << QLatin1String(amount.*form);
    return texts;
}

QString cell(const FlexGrid& grid, int col)
{
    return rowTexts(grid, 1).value(col);
}

} // namespace

class TestAmountsShown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The client details' and the summary's payment grids, the payment editor's money box, the
    // quick-entry grid and the payment history report show each stored amount one way, its
    // fractions of a cent and its sign as stored; the report's total adds up what its lines
    // show. The data export holds the amounts as plain numbers.
    void everyPlaceShowsAStoredAmountOneWay()
    {
        AmountsFixture f;
        QStringList details, summary, editor, quickEntry;
        for (int i = 0; i < f.clients.size(); ++i) {
            const QString key = QString::number(f.clients[i]);
            auto* window = ClientFixture::open(key);
            ClientFixture::child<QTabWidget>(window, "SSTab")->setCurrentIndex(4);
            details << cell(*ClientFixture::child<FlexGrid>(window, "grdData_2"), 3);
            window->close();

            auto* card = Forms::get<frmClientSummary>();
            card->ViewRecord(key);
            summary << cell(*ClientFixture::child<FlexGrid>(card, "grdData_2"), 3);
            card->close();

            auto* payment = Forms::get<frmPaymentHistory>();
            payment->Open(key, QString::number(f.payments[i]));
            editor << ClientFixture::child<QLineEdit>(payment, "txtData_2")->text();
            payment->close();
        }
        auto* quick = Forms::get<frmQuickEntryPayment>();
        ChildWindows::Show(quick);
        auto* grid = ClientFixture::child<DataGrid>(quick, "SSDBGrid");
        for (const qint64 client : f.clients)
            for (int row = 0; row < grid->rows(); ++row)
                if (grid->cellText(row, 0) == QString::number(client))
                    quickEntry << grid->model()->index(row, grid->columnIndex("Amt Paid")).data().toString();
        quick->close();

        QCOMPARE(details, expected(&StoredAmount::shown));
        QCOMPARE(summary, expected(&StoredAmount::shown));
        QCOMPARE(editor, expected(&StoredAmount::shown));
        QCOMPARE(quickEntry, expected(&StoredAmount::shown));

        rptPaymentHistory report;
        report.setReportType(0);
        report.setStartDate(Clock::today().toString("M/d/yyyy"));
        report.setEndDate(Clock::today().toString("M/d/yyyy"));
        report.ExecuteReport();
        const report::LaidOutReport laidOut = report.LayOut(FixedMeasurer());
        QCOMPARE(laidOut.pages.size(), size_t(1));
        const report::Page& page = laidOut.pages[0];
        // A client without an amount paid is not listed.
        QCOMPARE(page.textsOf("txtAmtPaid"), expected(&StoredAmount::shown).mid(0, 5));
        QCOMPARE(page.textsOf("fnTotalPaid"), QStringList{"$1,234,575.231"});

        const QString path = f.env.path("amounts.csv");
        QVERIFY(ExportFile::write(f.db.connection(), "SELECT AmountPaid AS [Amount Paid] FROM Payments ORDER BY PaymentID",
                                  {}, path, QLatin1Char(','), clsTableMaster(), "Client"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.takeFirst(), "Amount Paid");
        QStringList quoted;
        for (const QString& amount : expected(&StoredAmount::inFile))
            quoted << '"' + amount + '"';
        QCOMPARE(lines, quoted);
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestAmountsShown)
#include "tst_amountsshown.moc"
