#include "FaultyDisk.h"
#include "LabelFixture.h"
#include "LabelPreview.h"
#include "db/Connection.h"
#include "frmLabelPrint.h"
#include "frmLabelSetup.h"
#include "ui/windows/Forms.h"
#include "TestSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// A word of a PDF page as pdftotext places it, in points from the page's top left corner: its
// top left corner, its text and its bottom right corner.
struct Word {
    int page;
    double x;
    double y;
    QString text;
    double right = 0;
    double bottom = 0;
};

QList<Word> pdfWords(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(path));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    int page = 0;
    for (const QRegularExpressionMatch& match : item.globalMatch(html)) {
        if (match.captured(0).startsWith(QLatin1String("<page ")))
            ++page;
        else
            words << Word{page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(5),
                          match.captured(3).toDouble(), match.captured(4).toDouble()};
    }
    // In reading order, whatever blocks pdftotext made of them.
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return std::tuple(a.page, std::lround(a.y), a.x) < std::tuple(b.page, std::lround(b.y), b.x);
    });
    return words;
}

} // namespace

// Label printing: the dialog's choices, its refusals, and the labels it writes into a PDF file.
class TestLabelPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelFixture> f;
    std::unique_ptr<Recordset> clients;
    QPointer<frmLabelPrint> dialog;
    qint64 threeByTen = 0;

    QComboBox* templates() const { return child<QComboBox>(dialog, "cboLabelTemplate"); }
    QLineEdit* copies() const { return child<QLineEdit>(dialog, "txtNumberOfCopies"); }
    QLineEdit* start() const { return child<QLineEdit>(dialog, "txtStartPosition"); }
    LabelPreview* preview() const { return child<LabelPreview>(dialog, "picPreview"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(dialog, name); }
    void choose(const char* option) const { child<QRadioButton>(dialog, option)->click(); }

    void addClient(const QString& last, const QString& first, const QString& address)
    {
        f->db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode) "
                     "VALUES (?, ?, 'Q', ?, 'Salem', 'OR', '97301')",
                     {last, first, address});
    }

    // As the main window opens it for the client window standing on its `current` row (from 1).
    void open(int current = 1, int recordsToPrint = 1)
    {
        clients = Recordset::open(f->db.connection(), "SELECT * FROM Client ORDER BY LastName");
        clients->setAbsolutePosition(current);
        dialog = Forms::get<frmLabelPrint>();
        dialog->setRecordType("Clients");
        dialog->setRecordsToPrint(recordsToPrint);
        dialog->setRecordset(*clients);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    void selectTemplate(int index)
    {
        templates()->setCurrentIndex(index);
        Q_EMIT templates()->activated(index);
    }

    // OK with "PDF file" chosen, answering the file question; the words of the file written.
    QList<Word> printToPdf()
    {
        QComboBox* printers = child<QComboBox>(dialog, "cboPrinter");
        printers->setCurrentIndex(printers->findText(frmLabelPrint::pdfPrinter));
        Q_EMIT printers->activated(printers->currentIndex());
        const QString path = f->env.path("labels.pdf");
        f->prompts.fileNames << path;
        button("cmdOK")->click();
        if (!QFile::exists(path))
            qFatal("no PDF written");
        return pdfWords(path);
    }

    // The first word of each label's name line ("Last,"), in the order written.
    static QList<Word> nameWords(const QList<Word>& words)
    {
        QList<Word> found;
        for (const Word& word : words)
            if (word.text.endsWith(',') && word.text != "Salem,")
                found << word;
        return found;
    }
    static QStringList names(const QList<Word>& words)
    {
        QStringList found;
        for (const Word& word : nameWords(words))
            found << word.text.chopped(1);
        return found;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LabelFixture>();
        threeByTen = f->addTemplate("Address 3 x 10", true, {0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10});
        f->addTemplate("Shipping 2 x 2", false, {1, 0.5, 5, 4, 4.5, 3.5, 2, 2});
        addClient("Adams", "Ann", "12 Elm St\r\nApt 4");
        addClient("Baker", "Bob", "3 Oak Ave");
        addClient("Clark", "Cy", "");
    }

    void cleanup()
    {
        delete dialog;
        clients.reset();
        f.reset();
    }

    // The default template is shown with its sheet; the records option follows the caller's code.
    void opensOnTheDefaultTemplate_data()
    {
        QTest::addColumn<int>("recordsToPrint");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("printAll");
        QTest::addColumn<bool>("fromCurrent");
        QTest::newRow("all records") << 0 << "optRecordsToPrint_0" << true << true;
        QTest::newRow("current recordset") << 1 << "optRecordsToPrint_1" << true << true;
        QTest::newRow("current record") << 2 << "optRecordsToPrint_2" << false << false;
        QTest::newRow("any other code") << 7 << "optRecordsToPrint_2" << false << false;
    }
    void opensOnTheDefaultTemplate()
    {
        QFETCH(int, recordsToPrint);
        QFETCH(QString, option);
        QFETCH(bool, printAll);
        QFETCH(bool, fromCurrent);
        open(1, recordsToPrint);
        QCOMPARE(dialog->windowTitle(), "Print Labels - Clients");
        QCOMPARE(templates()->currentText(), "Address 3 x 10");
        QCOMPARE(preview()->count(), 30);
        QCOMPARE(preview()->selected(), 0);
        QCOMPARE(start()->text(), "1");
        QVERIFY(start()->isEnabled());
        QCOMPARE(copies()->text(), "1");
        QCOMPARE(child<QLabel>(dialog, "lblFont")->text(), "Arial, 10");
        QVERIFY(child<QRadioButton>(dialog, option.toLatin1())->isChecked());
        QCOMPARE(child<QRadioButton>(dialog, "optPrintWhat_0")->isEnabled(), printAll);
        QCOMPARE(child<QRadioButton>(dialog, "optPrintWhat_1")->isEnabled(), fromCurrent);
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // A default stored as an earlier version or another tool stored it is the default.
    void aDefaultStoredAsWordsOrMinusOne_data()
    {
        QTest::addColumn<QString>("yes");
        for (const char* yes : {"-1", "'True'", "' yes '"})
            QTest::newRow(yes) << yes;
    }
    void aDefaultStoredAsWordsOrMinusOne()
    {
        QFETCH(QString, yes);
        f->db.connection().executeScript(TestSql::of(QStringLiteral("UPDATE LabelDetails SET [Default] = %1 WHERE [Default] <> 0").arg(yes)));
        open();
        QCOMPARE(templates()->currentText(), "Address 3 x 10");
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void withoutADefaultNothingIsSelected()
    {
        f->db.connection().execute("UPDATE LabelDetails SET [Default] = 0");
        open();
        QCOMPARE(templates()->count(), 2);
        QCOMPARE(templates()->currentIndex(), -1);
        QVERIFY(!start()->isEnabled());
        QCOMPARE(preview()->count(), 0);
    }

    // The start is a label of the sheet, clicked on the preview or typed; another template
    // starts again at label 1 and a click chooses only among its labels.
    void startPositionFollowsThePreview()
    {
        open();
        QTest::mouseClick(preview(), Qt::LeftButton, {}, preview()->labelRect(4).center());
        QCOMPARE(start()->text(), "5");
        QCOMPARE(preview()->selected(), 4);
        // The edges of a label belong to it; the gaps between labels to none.
        QTest::mouseClick(preview(), Qt::LeftButton, {}, preview()->labelRect(29).bottomRight());
        QCOMPARE(start()->text(), "30");
        QTest::mouseClick(preview(), Qt::LeftButton, {}, preview()->labelRect(0).topRight() + QPoint(2, 0));
        QCOMPARE(start()->text(), "30");

        start()->clear();
        QTest::keyClicks(start(), "70");
        QCOMPARE(start()->text(), "7"); // no 0 in a start position
        QCOMPARE(preview()->selected(), 6);
        QTest::keyClicks(start(), "9");
        QCOMPARE(preview()->selected(), 6); // label 79 is not on the sheet
        start()->clear();
        QCOMPARE(preview()->selected(), 0);

        selectTemplate(1);
        QCOMPARE(preview()->count(), 4);
        QCOMPARE(start()->text(), "1");
        QCOMPARE(preview()->selected(), 0);
    }

    void copiesAreWholeNumbersUpTo999()
    {
        open();
        copies()->clear();
        QTest::keyClicks(copies(), "1x500");
        QCOMPARE(copies()->text(), "999");
        copies()->clear();
        QTest::keyClicks(copies(), "0");
        QCOMPARE(copies()->text(), "0");
    }

    // OK prints nothing while a choice is missing or would print nothing; the message names it
    // and the focus goes to it.
    void okRefusesWhatCannotBePrinted_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no template") << "no template" << "A label template is required." << "cboLabelTemplate";
        QTest::newRow("no copies") << "copies " << "Number of copies is required." << "txtNumberOfCopies";
        QTest::newRow("no start") << "start " << "Starting position is required." << "txtStartPosition";
        QTest::newRow("zero copies") << "copies 0" << "Number of copies must be at least 1." << "txtNumberOfCopies";
        QTest::newRow("zero across") << "NumberAcross" << "The label template needs at least 1 label across and 1 label down."
                                     << "cboLabelTemplate";
        QTest::newRow("zero down") << "NumberDown" << "The label template needs at least 1 label across and 1 label down."
                                   << "cboLabelTemplate";
    }
    void okRefusesWhatCannotBePrinted()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (change == "no template")
            f->db.connection().execute("UPDATE LabelDetails SET [Default] = 0");
        if (change.startsWith("Number"))
            f->db.connection().execute(TestSql::of("UPDATE LabelDetails SET " + change + " = 0"));
        open();
        if (change.startsWith("copies "))
            copies()->setText(change.mid(7));
        if (change.startsWith("start "))
            start()->setText(change.mid(6));
        if (change.startsWith("Number"))
            QCOMPARE(preview()->count(), 0);
        button("cmdOK")->click();
        QCOMPARE(f->prompts.texts(), QStringList{message});
        QCOMPARE(f->prompts.titles(), QStringList{"Print Labels"});
        QCOMPARE(f->prompts.messages[0].icon, Prompter::Warning);
        QVERIFY(f->prompts.fileDialogTitles.isEmpty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(dialog, focus.toLatin1()));
    }

    // A template with a Null count is reported when it is chosen; the values read before it
    // stand, and OK refuses the sheet without labels down.
    void aTemplateWithANullCountIsReported()
    {
        f->db.connection().execute("UPDATE LabelDetails SET NumberDown = Null WHERE ID = ?", {threeByTen});
        open();
        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY(f->env.errorLog().contains("frmLabelPrint.GetLabelDetails"));
        QCOMPARE(preview()->count(), 0);
        f->prompts.clear();
        button("cmdOK")->click();
        QCOMPARE(f->prompts.texts(), QStringList{"The label template needs at least 1 label across and 1 label down."});
    }

    // After Label Setup the list is read again and the same position selected, or the default
    // when the list became shorter.
    void labelSetupReloadsTheTemplates()
    {
        open();
        selectTemplate(1);
        bool scripted = false;
        QTimer::singleShot(0, [&] {
            auto* setup = qobject_cast<frmLabelSetup*>(QApplication::activeModalWidget());
            QVERIFY(setup);
            QCOMPARE(child<QComboBox>(setup, "cboTemplate")->currentText(), "Shipping 2 x 2");
            f->prompts.answers << Prompter::Yes;
            child<QPushButton>(setup, "cmdDelete")->click();
            child<QPushButton>(setup, "cmdCancel")->click();
            scripted = true;
        });
        button("cmdLabelSetup")->click();
        QVERIFY(scripted);
        QCOMPARE(templates()->count(), 1);
        QCOMPARE(templates()->currentText(), "Address 3 x 10");
        QCOMPARE(preview()->count(), 30);
        QCOMPARE(f->db.count("LabelDetails"), 1);
    }

    // The labels stand at the template's inches, each line one line of the font below the last,
    // from label 5 on: positions 1 to 4 stay empty, each record fills two positions.
    void pdfHoldsTheLabelsAtTheTemplatesPositions()
    {
        open();
        copies()->setText("2");
        start()->setText("5");
        const QList<Word> words = printToPdf();
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(f->prompts.fileDialogTitles, QStringList{"Print Labels"});
        QCOMPARE(names(words), (QStringList{"Adams", "Adams", "Baker", "Baker", "Clark", "Clark"}));

        // Row, column of each name line, from label 5 on, and the lines under the first label.
        const QList<std::pair<int, int>> cells = {{2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}};
        const QList<Word> nameWords = this->nameWords(words);
        const Word& apt = *std::find_if(words.cbegin(), words.cend(), [](const Word& w) { return w.text == "Apt"; });
        const Word& elm = *std::find_if(words.cbegin(), words.cend(), [](const Word& w) { return w.text == "12"; });
        const double line = apt.y - elm.y;
        QVERIFY2(line > 10 && line < 13, qPrintable(QString::number(line))); // Arial 10
        for (int index = 0; index < cells.size(); ++index) {
            const double left = (0.1875 + (cells[index].second - 1) * 2.75) * 72;
            const double top = (0.5 + (cells[index].first - 1) * 1.0) * 72 + line; // below the empty line
            QVERIFY2(std::abs(nameWords[index].x - left) <= 1 && std::abs(nameWords[index].y - top) <= 1,
                     qPrintable(QStringLiteral("label %1 at %2, %3 instead of %4, %5")
                                    .arg(index).arg(nameWords[index].x).arg(nameWords[index].y).arg(left).arg(top)));
            QCOMPARE(nameWords[index].page, 1);
        }
        QCOMPARE(std::abs(elm.y - (nameWords[0].y + line)) <= 1, true);
        QVERIFY(std::any_of(words.cbegin(), words.cend(), [](const Word& w) { return w.text == "97301"; }));
    }

    // On every kind of sheet a label's text stays on its label: a name of 40 characters, a long
    // address line, a label too low for its five lines of the font. The label's font and a line's
    // are set smaller, then a line is cut; a person without an address prints the name alone,
    // with no separator line.
    void textStaysOnItsLabel_data()
    {
        QTest::addColumn<QVariantList>("measures"); // top, side, vertical, horizontal, height, width, across, down
        const auto row = [](const char* name, QVariantList measures) { QTest::newRow(name) << measures; };
        row("address 3 x 10", {0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10});
        row("return 4 x 20", {0.5, 0.28125, 0.5, 2.0625, 0.5, 1.75, 4, 20});
        row("shipping 2 x 5", {0.5, 0.15625, 2, 4.1875, 2, 4, 2, 5});
        row("badge 2 x 4", {1, 0.75, 2.4, 3.5, 2.25, 3.375, 2, 4});
        row("one label across, to the paper's edge", {0.5, 0.5, 1, 0, 1, 8, 1, 10});
        row("a template without a label size", {0.5, 0.1875, 1, 2.75, 0, 0, 3, 10});
        row("labels wider than their pitch and the paper", {0.5, 0.1875, 1, 2.75, 1.5, 3.5, 3, 10});
    }
    void textStaysOnItsLabel()
    {
        QFETCH(QVariantList, measures);
        f->db.connection().execute("UPDATE LabelDetails SET [Default] = 0");
        f->addTemplate("Under test", true, measures);
        f->db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial) VALUES "
                     "('Vanderhoeven-Castellanos', 'Maximilianna', 'Q')"); // a name line of 40 characters
        f->db.insert("INSERT INTO Client (LastName, FirstName, Address, City, State, ZipCode) VALUES "
                     "('Ortiz', 'Luz', '12345 North Martin Luther King Junior Boulevard Apartment 1204', "
                     "'Port Saint Lucie Gardens', 'FL', '34952-1234')");
        open();
        QCOMPARE(templates()->currentText(), "Under test");
        const QList<Word> words = printToPdf();
        QVERIFY(!words.isEmpty());

        const double top = measures[0].toDouble(), side = measures[1].toDouble();
        const double vertical = measures[2].toDouble(), horizontal = measures[3].toDouble();
        const double height = measures[4].toDouble(), width = measures[5].toDouble();
        const int across = measures[6].toInt(), down = measures[7].toInt();
        const auto edge = [](double start, double size, double pitch, bool neighbour, double paper) {
            double end = paper;
            if (size > 0)
                end = std::min(end, start + size);
            if (neighbour && pitch > 0)
                end = std::min(end, start + pitch);
            return end * 72;
        };
        QStringList names;
        for (const Word& word : words) {
            const int column = horizontal > 0 ? int(std::floor((word.x / 72 - side) / horizontal)) : 0;
            const int row = int(std::floor((word.y / 72 - top) / vertical));
            QVERIFY2(column >= 0 && column < across && row >= 0 && row < down, qPrintable(word.text));
            const double left = side + column * horizontal, labelTop = top + row * vertical;
            const double right = edge(left, width, horizontal, column + 1 < across, 8.5);
            const double bottom = edge(labelTop, height, vertical, row + 1 < down, 11);
            QVERIFY2(word.right <= right + 0.5 && word.bottom <= bottom + 0.5,
                     qPrintable(QStringLiteral("\"%1\" at %2..%3, %4..%5 leaves its label %6..%7, %8..%9")
                                    .arg(word.text).arg(word.x).arg(word.right).arg(word.y).arg(word.bottom)
                                    .arg(left * 72).arg(right).arg(labelTop * 72).arg(bottom)));
            QVERIFY2(word.text != ",", "a separator line without an address");
            names << word.text;
        }
        // Every label keeps at least the start of its name, and a label too low for its lines in
        // the chosen font keeps its city line in a smaller one.
        for (const char* name : {"Adams,", "Baker,", "Clark,", "Ortiz,", "34952-1234", "97301"})
            QVERIFY2(names.contains(name), name);
        QVERIFY(std::any_of(names.cbegin(), names.cend(), [](const QString& word) { return word.startsWith("Vanderhoeven"); }));
    }

    // Labels saved as a PDF onto a disk that fills keep the old file, leave nothing beside it and
    // name the cause.
    void aFullDiskKeepsTheOldLabels()
    {
        open();
        const QString path = f->env.path("labels.pdf");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        QComboBox* printers = child<QComboBox>(dialog, "cboPrinter");
        printers->setCurrentIndex(printers->findText(frmLabelPrint::pdfPrinter));
        Q_EMIT printers->activated(printers->currentIndex());
        f->prompts.fileNames << path;
        const FaultyDisk disk(FaultyDisk::Fills, 1000);
        button("cmdOK")->click();
        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY2(f->prompts.texts()[0].contains(QStringLiteral("The file %1 could not be written: The disk is full.").arg(path)),
                 qPrintable(f->prompts.texts()[0]));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), "old");
        QCOMPARE(QDir(f->env.folder()).entryList({"labels*"}, QDir::Files | QDir::Hidden), QStringList{"labels.pdf"});
    }

    // Which records a run prints, and how often.
    void recordsOfARun_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("printWhat");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("current recordset from the first")
            << "optRecordsToPrint_1" << "optPrintWhat_0" << 1 << QStringList{"Adams", "Baker", "Clark"};
        QTest::newRow("current recordset from the current")
            << "optRecordsToPrint_1" << "optPrintWhat_1" << 1 << QStringList{"Baker", "Clark"};
        QTest::newRow("all records as the current recordset")
            << "optRecordsToPrint_0" << "optPrintWhat_1" << 1 << QStringList{"Baker", "Clark"};
        QTest::newRow("the current record three times")
            << "optRecordsToPrint_2" << "optPrintWhat_0" << 3 << QStringList{"Baker", "Baker", "Baker"};
    }
    void recordsOfARun()
    {
        QFETCH(QString, records);
        QFETCH(QString, printWhat);
        QFETCH(int, copies);
        QFETCH(QStringList, names);
        open(2);
        choose(printWhat.toLatin1());
        choose(records.toLatin1());
        this->copies()->setText(QString::number(copies));
        QCOMPARE(this->names(printToPdf()), names);
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // Names only keeps every label's name line, at its place below the empty line.
    void namesOnlyAndTheChosenFont()
    {
        open();
        child<QCheckBox>(dialog, "chkPrintNamesOnly")->setChecked(true);
        QFont bold(QStringLiteral("Arial"), 14);
        bold.setBold(true);
        f->prompts.fonts << bold;
        button("cmdFonts")->click();
        QCOMPARE(child<QLabel>(dialog, "lblFont")->text(), "Arial, 14");
        const QList<Word> words = printToPdf();
        QStringList texts;
        for (const Word& word : words)
            texts << word.text;
        QCOMPARE(texts, (QStringList{"Adams,", "Ann", "Q", "Baker,", "Bob", "Q", "Clark,", "Cy", "Q"}));
        const double line = words[0].y - 0.5 * 72;
        QVERIFY2(line > 14 && line < 18, qPrintable(QString::number(line))); // one line of Arial 14
    }
};

QTEST_MAIN(TestLabelPrint)
#include "tst_labelprint.moc"
