/*
 * Checks how record fields reach Qt controls: a control names its field in the "dataField"
 * property, and PopulateDataControls shows the current record in a list of such controls. The
 * pick-list routines are tested beside it, for filling a list with keys and descriptions and for
 * finding the entry of a stored value, as are the text form of a field and the choice of which
 * widgets count as data controls. Tests that read data first create a database file of their own,
 * so rows do not pass from one test to another. Expected failures are read from the FakePrompter's
 * messages.
 */
#include "ui/controls/DateBox.h"
#include "ui/grids/FlexGrid.h"
#include "ui/records/basTovaroBinding.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

using namespace basTovaro;

class TestBinding : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    template <typename T>
    static T* bound(QWidget* window, const char* field)
    {
        // The window becomes the parent and deletes the control, so callers may keep the plain
        // pointer.
        auto* control = new T(window);
        control->setProperty("dataField", QLatin1String(field));
        return control;
    }

    static QComboBox* pickList(QWidget* window, const char* field, const QStringList& items)
    {
        auto* combo = bound<QComboBox>(window, field);
        // These items carry text but no key, so a stored value can only be matched by its text.
        combo->addItems(items);
        return combo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        basErrorHandler::SetLogFolder(m_env.folder());
    }

    void controlsShowTheCurrentRecord()
    {
        // Declared first, so the database is destroyed last, after the recordset that reads from
        // it.
        TestDatabase db(m_env, QStringLiteral("controls.mdb"));
        // The keys differ from the list positions: 7 is the second entry, so "Rent" appears only
        // if the entry is looked up by key.
        db.insert(QStringLiteral("INSERT INTO Housing (HousingID, HousingDescription) VALUES (4, 'Own'), (7, 'Rent')"));
        db.insert(QStringLiteral("INSERT INTO Client (LastName, BirthDate, HousingID, State, City, FEMAEligible, "
                                 "Comments) VALUES ('Brown', ?, 7, 'OH', 'Akron', True, 'Notes')"),
                  {QDate(2004, 3, 3)});
        db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Adams')"));
        FakePrompter prompts;

        QWidget window;
        auto* lastName = bound<QLineEdit>(&window, "LastName");
        auto* birthDate = bound<DateBox>(&window, "BirthDate");
        // Bound to the same field as the date box, to show that one field can feed two controls,
        // here one as a date and one as text.
        auto* birthDateText = bound<QLineEdit>(&window, "BirthDate");
        auto* housing = bound<QComboBox>(&window, "HousingID");
        // Filled before the record is shown, because the record holds just the key 7; the text
        // comes from the entry that carries it.
        PopulateDataCombo(housing, QStringLiteral("Housing"), QStringLiteral("HousingID"),
                          QStringLiteral("HousingDescription"));
        auto* state = pickList(&window, "State", {"IN", "OH"});
        auto* city = bound<QComboBox>(&window, "City");
        // This list has no items, so the city can only appear as text in the edit part.
        city->setEditable(true);
        auto* fema = bound<QCheckBox>(&window, "FEMAEligible");
        auto* comments = bound<QPlainTextEdit>(&window, "Comments");
        const QList<QWidget*> controls = {lastName, birthDate, birthDateText, housing, state, city, fema, comments};

        // Descending order puts the filled record first, so the empty one after it has to clear
        // what the controls already show.
        auto rs = basDatabase::GetRecordset(QStringLiteral("SELECT * FROM Client ORDER BY LastName DESC"));
        PopulateDataControls(controls, *rs);
        QCOMPARE(lastName->text(), QStringLiteral("Brown"));
        QCOMPARE(birthDate->date(), QDate(2004, 3, 3));
        QCOMPARE(birthDateText->text(), QStringLiteral("03/03/2004"));
        QCOMPARE(housing->currentText(), QStringLiteral("Rent"));
        QCOMPARE(state->currentText(), QStringLiteral("OH"));
        QCOMPARE(city->currentText(), QStringLiteral("Akron"));
        QVERIFY(fema->isChecked());
        QCOMPARE(comments->toPlainText(), QStringLiteral("Notes"));

        rs->moveNext(); // Adams: Nulls everywhere
        // Moving the recordset does not refresh the controls; they have to be filled again for the
        // new record.
        PopulateDataControls(controls, *rs);
        QCOMPARE(lastName->text(), QStringLiteral("Adams"));
        QCOMPARE(birthDate->date(), QDate());
        QCOMPARE(birthDate->text(), QString());
        QCOMPARE(birthDateText->text(), QString());
        // A Null must deselect the entry; otherwise the list would still show "Rent" from the
        // record before.
        QCOMPARE(housing->currentIndex(), -1);
        QCOMPARE(state->currentIndex(), -1);
        QCOMPARE(city->currentText(), QString());
        QVERIFY(!fema->isChecked());
        QCOMPARE(comments->toPlainText(), QString());
        QVERIFY(prompts.messages.isEmpty());
    }

    void unknownFieldStopsTheFilling()
    {
        TestDatabase db(m_env, QStringLiteral("unknown.mdb"));
        db.insert(QStringLiteral("INSERT INTO Client (LastName, City) VALUES ('Brown', 'Akron')"));
        FakePrompter prompts;
        QWidget window;
        auto* lastName = bound<QLineEdit>(&window, "LastName");
        auto* nope = bound<QLineEdit>(&window, "Nope");
        auto* city = bound<QLineEdit>(&window, "City");
        auto rs = basDatabase::GetRecordset(QStringLiteral("SELECT * FROM Client"));
        // The controls are filled in list order: LastName is done, Nope fails, and City stays
        // empty although its field exists.
        PopulateDataControls({lastName, nope, city}, *rs);
        QCOMPARE(lastName->text(), QStringLiteral("Brown"));
        QCOMPARE(city->text(), QString());
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.PopulateDataControls")));
    }

    void lookupListInTableOrder()
    {
        TestDatabase db(m_env, QStringLiteral("lookup.mdb"));
        // The descriptions are not in alphabetical order, so Shelter before Rent shows that the
        // list is not sorted by text.
        db.insert(QStringLiteral("INSERT INTO Housing (HousingID, HousingDescription) "
                                 "VALUES (3, 'Shelter'), (9, 'Rent'), (12, NULL), (15, 'Own')"));
        FakePrompter prompts;
        QComboBox combo;
        // This item must be gone afterwards: the list is emptied before it is filled, and the
        // count of 2 below leaves no room for it.
        combo.addItem(QStringLiteral("old"));
        PopulateDataCombo(&combo, QStringLiteral("Housing"), QStringLiteral("HousingID"),
                          QStringLiteral("HousingDescription"));
        // The Null description stops the filling; the items before it stay.
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("Shelter"));
        QCOMPARE(combo.itemData(0).toInt(), 3);
        QCOMPARE(combo.itemText(1), QStringLiteral("Rent"));
        QCOMPARE(combo.itemData(1).toInt(), 9);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.PopulateDataCombo")));
    }

    void comboItemByKeyOrByText()
    {
        TestDatabase db(m_env, QStringLiteral("items.mdb"));
        FakePrompter prompts;
        // The table has no rows; just the two fields are needed, because the field decides whether
        // a value is compared with the items' keys or with their texts. The references come from
        // the recordset, which stays open while they are used.
        auto rs = basDatabase::GetRecordset(QStringLiteral("SELECT HousingID, State FROM Client"));
        const Field& key = rs->field(QStringLiteral("HousingID"));
        const Field& text = rs->field(QStringLiteral("State"));
        QComboBox combo;
        // Keys and texts are crossed on purpose: the text "4" has key 9, while key 4 belongs to
        // "OH". Looking up "4" therefore gives index 1 by key and index 0 by text.
        combo.addItem(QStringLiteral("4"), 9);
        combo.addItem(QStringLiteral("OH"), 4);
        combo.addItem(QStringLiteral("oh"), 5);
        // Repeats an earlier item: the first match wins, so the lookups below expect 1 and not 3.
        combo.addItem(QStringLiteral("OH"), 4);

        QCOMPARE(GetComboItemIndex(&combo, key, QStringLiteral("4")), 1);
        QCOMPARE(GetComboItemIndex(&combo, key, QStringLiteral("6")), -1);
        QCOMPARE(GetComboItemIndex(&combo, text, QStringLiteral("OH")), 1);
        // Text is compared with its case, so "oh" passes over "OH" at index 1.
        QCOMPARE(GetComboItemIndex(&combo, text, QStringLiteral("oh")), 2);
        QCOMPARE(GetComboItemIndex(&combo, text, QStringLiteral("4")), 0);
        QCOMPARE(GetComboItemIndex(&combo, text, QString()), -1);
        QVERIFY(prompts.messages.isEmpty());

        // What another tool stored in place of a key matches no entry, without an error.
        QCOMPARE(GetComboItemIndex(&combo, key, QStringLiteral("four")), -1);
        // The fraction must not be cut to 4, which would wrongly select index 1.
        QCOMPARE(GetComboItemIndex(&combo, key, QStringLiteral("4.5")), -1);
        QVERIFY(prompts.messages.isEmpty());
    }

    void fieldValuesAsText()
    {
        TestDatabase db(m_env, QStringLiteral("values.mdb"));
        // The insert returns the new client's key, which ties the payment below to this client for
        // the join.
        const qint64 client = db.insert(QStringLiteral("INSERT INTO Client (LastName, BirthDate, FEMAContacted) "
                                                       "VALUES ('007', ?, True)"),
                                        {QDate(2004, 3, 3)});
        db.insert(QStringLiteral("INSERT INTO Payments (ClientID, AmountPaid) VALUES (?, 12.5)"), {client});
        auto rs = basDatabase::GetRecordset(QStringLiteral(
            "SELECT C.LastName, C.BirthDate, C.FEMAContacted, C.FEMAEligible, C.City, P.AmountPaid "
            "FROM Client AS C INNER JOIN Payments AS P ON P.ClientID = C.ClientID"));
        QStringList texts;
        // Fields are read by position, so the expected texts follow the order of the SELECT list.
        for (int i = 0; i < rs->fieldCount(); ++i)
            texts << GetFieldValue(rs->field(i));
        // Text keeps its leading zeros, a date becomes month/day/year, a yes/no field becomes a
        // word and an amount gets a currency sign and two decimals. City was never set and gives
        // an empty text; FEMAEligible, also left out of the insert, reads "False".
        QCOMPARE(texts, (QStringList{"007", "03/03/2004", "True", "False", "", "$12.50"}));
    }

    void dataControls()
    {
        QWidget window;
        auto* editableCombo = new QComboBox(&window);
        editableCombo->setEditable(true);
        auto* date = new DateBox(&window);
        // The line edit inside an editable combo box is refused although a plain QLineEdit is
        // accepted: it is part of a control that already counts. QTextEdit is refused too, despite
        // its likeness to QPlainTextEdit.
        const QList<std::pair<QWidget*, bool>> cases = {
            {new QComboBox(&window), true},
            {editableCombo, true},
            {new QCheckBox(&window), true},
            {date, true},
            {new QLineEdit(&window), true},
            {new QPlainTextEdit(&window), true},
            {new FlexGrid(&window), true},
            {editableCombo->lineEdit(), false},
            {new QLabel(&window), false},
            {new QPushButton(&window), false},
            {new QSpinBox(&window), false},
            {new QTextEdit(&window), false},
        };
        // The class name is printed on a failure, since one loop covers all the cases.
        for (const auto& [control, expected] : cases)
            QVERIFY2(IsDataControl(control) == expected, control->metaObject()->className());
    }
};

QTEST_MAIN(TestBinding)
#include "tst_binding.moc"
