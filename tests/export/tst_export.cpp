#include "frmExport.h"

#include "ExportFixture.h"

#include "ChildControl.h"
#include "FaultyDisk.h"
#include "ui/controls/PathBox.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// The client window the export is opened for: its query and its current record.
class ClientWindow : public QWidget, public DataWindow::HasRecordID, public DataWindow::HasSQL {
public:
    QString recordID;
    QString sql = QStringLiteral("SELECT * FROM Client ORDER BY LastName");

    QString RecordID() const override { return recordID; }
    QString SQL() const override { return sql; }
    void setSQL(const QString& vstrNewValue) override { sql = vstrNewValue; }
    void ExecuteSQL() override {}
};

} // namespace

class TestExport : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportFixture> f;
    ClientWindow window;
    QPointer<frmExport> dialog;
    DataGrid* grid = nullptr;

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return child<T>(dialog, name);
    }

    void click(const char* button) { control<QPushButton>(button)->click(); }

    // The main window's Export command: the window (or none) and the table set, the dialog shown.
    void open(const QString& table, QWidget* parentForm)
    {
        dialog = Forms::get<frmExport>();
        dialog->setParentForm(parentForm);
        dialog->setTableName(table);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        grid = control<DataGrid>("SSDBGrid");
    }

    // Lays out a column of the file as the user does, a cell at a time.
    void useColumn(int col, const QString& table, const QString& field, const QString& sort = {})
    {
        user::choose(*grid, 0, col, table);
        if (!field.isEmpty())
            user::choose(*grid, 1, col, field);
        if (!sort.isEmpty())
            user::choose(*grid, 2, col, sort);
    }

    void typeFileName(const QString& path)
    {
        auto* box = control<PathBox>("txtFileName");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, path);
    }

    // The entries the drop-down of a cell offers when it is entered.
    QStringList offeredIn(int row, int col)
    {
        user::enter(*grid, row, col);
        return user::offered(*grid);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<ExportFixture>();
        window.recordID = QString::number(f->brown);
        open("Client", &window);
    }

    void cleanup()
    {
        if (dialog)
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.reset();
    }

    // Three labelled rows and 104 selection columns " A" to " Z", "AA" to "CZ".
    void gridLayout()
    {
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(grid->cols(), 105);
        QStringList labels;
        for (int row = 0; row < 3; ++row)
            labels << grid->cellText(row, 0);
        QCOMPARE(labels, QStringList({"Table", "Field", "Sort"}));
        const QList<std::pair<int, QString>> captions = {
            {1, " A"}, {26, " Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {79, "CA"}, {104, "CZ"}};
        for (const auto& [col, caption] : captions)
            QCOMPARE(grid->caption(col), caption);
        QCOMPARE(dialog->windowTitle(), "Export Client Data");
    }

    // The lists of the three rows; a table taken whole is offered no more and has no sort.
    void cellLists()
    {
        QCOMPARE(offeredIn(0, 3),
                 QStringList({"", "Client", "Family", "Food Service", "Payment History", "Income", "Expenses"}));
        QCOMPARE(offeredIn(1, 3), QStringList());
        QCOMPARE(offeredIn(2, 3), QStringList({"", "Ascending", "Descending"}));

        useColumn(3, "Income", "");
        QCOMPARE(offeredIn(1, 3), QStringList({"[All fields]", "Income Item ID", "Client ID", "Income Source",
                                               "Income Amount", "Document Name"}));
        user::choose(*grid, 1, 3, "[All fields]");
        QCOMPARE(offeredIn(2, 3), QStringList());
        QCOMPARE(offeredIn(0, 5), QStringList({"", "Client", "Family", "Food Service", "Payment History", "Expenses"}));

        // Another showing for volunteers keeps the tables taken whole of the first; the cell
        // left current lists the volunteer tables when clicked into.
        dialog->hide();
        open("Volunteer", &window);
        grid->dropDown();
        QCOMPARE(user::offered(*grid), QStringList({"", "Volunteer", "Volunteer Service"}));
        QCOMPARE(dialog->windowTitle(), "Export Volunteer Data");
    }

    // "[All fields]" once per table: a second one is refused and its cell emptied; Clear gives
    // every table back.
    void allFieldsOncePerTable()
    {
        useColumn(1, "Family", "");
        useColumn(2, "Family", "");
        user::choose(*grid, 1, 1, "[All fields]");
        user::choose(*grid, 1, 2, "[All fields]");
        QCOMPARE(f->prompts.texts(), QStringList{"[All fields] has already been selected for this table."});
        QCOMPARE(f->prompts.messages.value(0).title, "Invalid Field Selection");
        QCOMPARE(f->prompts.messages.value(0).icon, Prompter::Warning);
        QCOMPARE(grid->cellText(1, 2), "");
        QCOMPARE(grid->cellText(1, 1), "[All fields]");

        // Choosing another field for it later does not give the table back.
        user::choose(*grid, 1, 1, "Last Name");
        QVERIFY(!offeredIn(0, 4).contains("Family"));

        click("cmdClear");
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(grid->cellText(0, 1), "");
        QCOMPARE(grid->cellText(1, 1), "");
        QVERIFY(offeredIn(0, 4).contains("Family"));
    }

    // Each refusal says why and leaves the dialog open with nothing written.
    void refusals_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("currentRecord");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        auto row = [](const char* name, const char* file, bool currentRecord, int col, const char* table,
                      const char* field, const char* text, const char* title) {
            QTest::newRow(name) << file << currentRecord << col << table << field << text << title;
        };
        row("no file name", "", false, 1, "Client", "Last Name", "An export file name is required.",
            "Required Field Missing");
        row("current record without one", "out.csv", true, 1, "Client", "Last Name", "No record has been selected.",
            "Record Not Selected");
        row("a table without a field", "out.csv", false, 1, "Client", "", "Column  A: field not selected.",
            "Required Field Missing");
        row("a later column without a field", "out.csv", false, 28, "Family", "", "Column AB: field not selected.",
            "Required Field Missing");
        row("a field of another table", "out.csv", false, 2, "Income", "Last Name",
            "Column  B: invalid field selected.", "Invalid Field");
    }

    void refusals()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, currentRecord);
        QFETCH(int, column);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, title);
        if (!fileName.isEmpty())
            typeFileName(f->env.path(fileName));
        if (currentRecord) {
            window.recordID.clear();
            control<QRadioButton>("optCurrentRecord")->setChecked(true);
        }
        if (table == QLatin1String("Income")) { // the field chosen first, then the table changed
            useColumn(column, "Client", field);
            user::choose(*grid, 0, column, table);
        } else {
            useColumn(column, table, field);
        }
        click("cmdOK");
        QCOMPARE(f->prompts.texts(), QStringList{text});
        QCOMPARE(f->prompts.messages.value(0).title, title);
        QCOMPARE(f->prompts.messages.value(0).icon, Prompter::Warning);
        QVERIFY(dialog->isVisible());
        QCOMPARE(QDir(f->env.folder()).entryList({"*.csv"}), QStringList());
        QCOMPARE(f->env.errorLog(), "");
    }

    // Without a client or volunteer window only all records can be exported; with one, every
    // showing starts at its current record set.
    void recordsToExportFollowTheWindow()
    {
        auto* all = control<QRadioButton>("optAllRecords");
        auto* recordset = control<QRadioButton>("optCurrentRecordset");
        QVERIFY(recordset->isChecked());
        QVERIFY(control<QGroupBox>("fraRecordsToExport")->isEnabled());
        control<QRadioButton>("optCurrentRecord")->setChecked(true);
        dialog->hide();
        open("Client", &window);
        QVERIFY(recordset->isChecked());

        dialog->hide();
        open("Client", nullptr);
        QVERIFY(all->isChecked());
        for (const char* name : {"fraRecordsToExport", "optAllRecords", "optCurrentRecordset", "optCurrentRecord"})
            QVERIFY2(!control(name)->isEnabled(), name);
        useColumn(1, "Client", "Last Name", "Descending");
        typeFileName(f->file);
        click("cmdOK");
        QCOMPARE(f->lines(), QStringList({"Last Name", R"("Clark")", R"("Brown")", R"("Adams")"}));
    }

    // The user's export of a filtered view, byte for byte: the records the filter selects (its
    // closing comment kept inside it), in the columns laid out (gaps between them skipped),
    // tab-separated for all the ".csv" name.
    void exportOfAFilteredView()
    {
        window.sql = QStringLiteral("SELECT * FROM Client WHERE ClientID IN(SELECT Family.ClientID FROM Family "
                                    "WHERE (Family.LastName = 'Smith')) OR ClientID IN(SELECT Client.ClientID FROM "
                                    "Client WHERE (Client.City = 'Capital City')) ORDER BY LastName -- typed");
        f->db.insert(QStringLiteral("UPDATE Client SET SocialSecurityNumber = '012345678' WHERE ClientID = ?"),
                     {f->adams});
        useColumn(1, "Client", "Last Name", "Ascending");
        useColumn(4, "Client", "Social Security Number");
        useColumn(5, "Client", "Birth Date");
        control<QRadioButton>("optTabDelimited")->setChecked(true);
        typeFileName(f->file);
        QTest::keyClick(control<PathBox>("txtFileName"), Qt::Key_Return); // Enter is OK
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f->prompts.texts(), QStringList{"Export file created."});
        QCOMPARE(f->prompts.messages.value(0).title, "Export Data");
        QCOMPARE(f->prompts.messages.value(0).icon, Prompter::Information);
        QFile written(f->file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("\xEF\xBB\xBF"
                                               "Last Name\tSocial Security Number\tBirth Date\r\n"
                                               "\"Adams\"\t\"012-34-5678\"\t\"04/01/1955\"\r\n"
                                               "\"Clark\"\t\"\"\t\"\"\r\n"));

        // Shown again, the dialog holds the columns and the file name it had.
        open("Client", &window);
        QCOMPARE(grid->cellText(1, 4), "Social Security Number");
        QCOMPARE(control<PathBox>("txtFileName")->path(), f->file);
        QVERIFY(control<QRadioButton>("optTabDelimited")->isChecked());
    }

    // The current record is the window's; a result without rows writes nothing, leaves an old
    // file as it was, says nothing and closes the dialog.
    void currentRecordAndNoRows()
    {
        useColumn(2, "Client", "Last Name");
        typeFileName(f->file);
        control<QRadioButton>("optCurrentRecord")->setChecked(true);
        click("cmdOK");
        QCOMPARE(f->lines(), QStringList({"Last Name", R"("Brown")"}));

        open("Client", &window);
        control<QRadioButton>("optCurrentRecord")->setChecked(true);
        useColumn(3, "Family", "Last Name"); // Brown has no family member
        f->prompts.clear();
        click("cmdOK");
        QVERIFY(!dialog->isVisible());
        QVERIFY(f->prompts.messages.isEmpty());
        QCOMPARE(f->lines(), QStringList({"Last Name", R"("Brown")"}));
    }

    // A disk that fills at the last write: the old file stays whole, the error names the cause,
    // "Export file created." is not said, and no temporary file is left beside it.
    void aFullDiskKeepsTheOldFile()
    {
        {
            QFile old(f->file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        useColumn(1, "Client", "Last Name");
        typeFileName(f->file);
        const FaultyDisk disk(FaultyDisk::Fills, 20);
        click("cmdOK");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY2(f->prompts.texts().value(0).contains("could not be written: The disk is full."),
                 qPrintable(f->prompts.texts().value(0)));
        QFile old(f->file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), "old");
        QCOMPARE(QDir(QFileInfo(f->file).absolutePath()).entryList({"export*"}, QDir::Files | QDir::Hidden),
                 QStringList{"export.csv"});
    }

    // No column used: the dialog says so and stays, with the file name; nothing is written.
    void noColumnIsRefusedAtOK()
    {
        typeFileName(f->file);
        click("cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(f->prompts.boxes(), QStringList{"Required Field Missing: Choose at least one field to export."});
        QVERIFY(!f->env.errorLog().contains("frmExport"));
        QVERIFY(!QFile::exists(f->file));

        // Once a field is chosen, the same OK exports.
        f->prompts.clear();
        useColumn(1, "Client", "Last Name");
        click("cmdOK");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f->prompts.boxes(), QStringList{"Export Data: Export file created."});
        QVERIFY(QFile::exists(f->file));
    }

    // Browse's choice is kept whole, whatever the box shows of it; the box shows the full path
    // while it is edited.
    void browseKeepsTheFullPath()
    {
        const QString chosen =
            f->env.path(QStringLiteral("a folder with a long name/").repeated(6) + QStringLiteral("exports"));
        f->prompts.fileNames.enqueue(chosen);
        QTest::mouseClick(control<QPushButton>("cmdBrowse"), Qt::LeftButton);
        QCOMPARE(f->prompts.fileDialogTitles, QStringList{"Export Data To ..."});
        auto* box = control<PathBox>("txtFileName");
        QCOMPARE(box->path(), chosen + ".csv"); // the default extension
        QVERIFY(box->text() != box->path());
        box->setFocus();
        QCOMPARE(box->text(), box->path());
        control<QPushButton>("cmdClear")->setFocus();
        QCOMPARE(box->path(), chosen + ".csv");

        f->prompts.fileNames.enqueue(QString()); // cancelled: nothing changes
        click("cmdBrowse");
        QCOMPARE(box->path(), chosen + ".csv");
    }

    // The close box unloads the dialog: the next showing starts afresh.
    void closingUnloads()
    {
        useColumn(1, "Client", "Last Name");
        typeFileName(f->file);
        control<QRadioButton>("optTabDelimited")->setChecked(true);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        open("Client", &window);
        QCOMPARE(grid->cellText(0, 1), "");
        QCOMPARE(control<PathBox>("txtFileName")->path(), "");
        QVERIFY(control<QRadioButton>("optCommaSeparated")->isChecked());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
