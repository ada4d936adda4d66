// The row-editor mechanism, shown on the family member editor, and the family member's own
// duplicate check.
#include "ClientFixture.h"

#include "ChooserScript.h"
#include "frmFamilyMember.h"
#include "core/Twips.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QMdiArea>
#include <QPointer>

namespace {

// Adams (1) with Ann and Tom, Brown (2) with Cal; relationships Son (1) and Daughter (2).
struct Families {
    // Keys as the inserts return them, so owners and expected lists follow the database. The
    // status lines the tests expect are literal, though, and rest on the order of the inserts
    // below: Ann gets 1, Tom 2 and Cal 3, and the next member stored gets 4.
    qint64 adams = 0, brown = 0, ann = 0, tom = 0, cal = 0;
    explicit Families(ClientFixture& f)
    {
        // One statement adds both, so Son is 1 and Daughter 2, the numbers passed to member()
        // below. The tests type the descriptions into the editor instead of these numbers.
        f.db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Son'), ('Daughter')");
        // These two numbers are the ones the duplicate tests type for a new member, so changing
        // them here silently turns those cases into saves without a duplicate.
        adams = f.client("Adams", "Bob", "1 Elm St", "111111111", "d-100");
        brown = f.client("Brown", "Cy", "2 Oak St", "222222222");
        // The middle initial reaches the deletion messages: 'Adams, Ann B' for Ann, but 'Adams,
        // Tom ' with a trailing blank for Tom, who has none.
        ann = member(f, adams, "Adams", "Ann", "B", 2);
        tom = member(f, adams, "Adams", "Tom", "", 1);
        cal = member(f, brown, "Brown", "Cal", "", 1);
    }
    static qint64 member(ClientFixture& f, qint64 owner, const QString& last, const QString& first,
                         const QString& middle, int relationship)
    {
        return f.db.insert("INSERT INTO Family (ClientID, LastName, FirstName, MiddleInitial, RelationshipID) "
                           "VALUES (?, ?, ?, ?, ?)",
                           {owner, last, first, middle, relationship});
    }
};

// Opens the editor on the owner's member with that key, or on a new row when the key is empty.
// While an editor is already open the same window comes back, pointed at the new owner and row.
// After a refused key the window is about to be deleted, so a caller that goes on using the result
// needs a guarded pointer.
frmFamilyMember* openFamily(qint64 owner, const QString& key = QString())
{
    auto* window = Forms::get<frmFamilyMember>();
    window->Open(QString::number(owner), key);
    return window;
}

// Runs the pending events and then the deferred deletions. The second call is needed because
// processEvents() alone does not reliably carry out a deleteLater() made outside a running event
// loop; the null receiver means the deletions of all objects.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every member as "owner/Last/First", in key order.
QStringList members(TestDatabase& db)
{
    // The & joins text in this SQL, giving for example "1/Adams/Ann". Because the order is by key,
    // the member stored last is the last entry, which the tests read with last().
    return firstColumn(db.connection(), "SELECT ClientID & '/' & LastName & '/' & FirstName FROM Family ORDER BY FamilyMemberID");
}

QString header(QWidget* window, const char* box)
{
    return ClientFixture::child<QLineEdit>(window, box)->text();
}

} // namespace

// Every test builds its own fixture and families, and a data-driven one does so for each row, so
// keys start afresh and literal IDs hold whatever ran before.
class TestRowEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The editor opens on the owner's row asked for, or on a new row, with the owner in its
    // header; a key that is not among the owner's rows is said, and no window stays or counts.
    void opensOnTheRowAskedFor_data()
    {
        QTest::addColumn<QString>("key"); // "ann", "cal" (another client's member), "" or a number
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("deleteOn");
        // Positions count only the owner's rows, in key order: Ann is 1 and Tom 2 of Adams's two.
        // A new row counts itself, hence 3 of 3, and has no ID yet.
        QTest::newRow("a member") << "tom" << "Record: 2 of 2     ID: 2" << "Tom" << true;
        QTest::newRow("a new row") << "" << "Record: 3 of 3     ID: " << "" << false;
        // An empty line marks a row that must be refused. Cal's key exists in the table but under
        // Brown, while 99 exists nowhere; both must end in the same error.
        QTest::newRow("another client's member") << "cal" << "" << "" << false;
        QTest::newRow("a key on no row") << "99" << "" << "" << false;
    }
    void opensOnTheRowAskedFor()
    {
        QFETCH(QString, key);
        QFETCH(QString, line);
        QFETCH(QString, firstName);
        QFETCH(bool, deleteOn);
        ClientFixture f;
        Families homes(f);
        // Names stand for keys known only once the families are stored. Text that is not in the
        // table, here "" and "99", is passed on unchanged.
        const QHash<QString, qint64> keys{{"tom", homes.tom}, {"cal", homes.cal}};
        const QString rowKey = keys.contains(key) ? QString::number(keys[key]) : key;

        // The guarded pointer turns null when the window is destroyed, which is how the refused
        // rows are checked below.
        QPointer<frmFamilyMember> window = openFamily(homes.adams, rowKey);
        // Has to come before settle(): on the refused rows the window is destroyed there, and this
        // call would then go through a null pointer.
        window->Form_Activate();
        settle();

        if (line.isEmpty()) {
            QCOMPARE(f.prompter.texts(), QStringList{"Error retrieving record."});
            // The refusal must leave nothing behind: the object is destroyed, the form can no
            // longer be found by name, and the count of open forms is back to 0.
            QVERIFY(!window);
            QVERIFY(!Forms::find("frmFamilyMember"));
            QCOMPARE(basTovaro::gintOpenFormCount, 0);
            return;
        }
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(ClientFixture::status(window), line);
        QCOMPARE(ClientFixture::shown(window, "FirstName"), firstName);
        QCOMPARE(window->FamilyMemberID(), rowKey);
        QCOMPARE(window->ClientID(), QString::number(homes.adams));
        // The blank after "Bob" belongs to the expected text. The nine stored digits appear with
        // hyphens, the licence number just as stored.
        QCOMPARE(header(window, "txtClientName"), QStringLiteral("Adams, Bob "));
        QCOMPARE(header(window, "txtClientSSN"), QStringLiteral("111-11-1111"));
        QCOMPARE(header(window, "txtClientDLN"), QStringLiteral("d-100"));
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        QCOMPARE(f.main.buttons["Delete"], deleteOn);
    }

    // A new row is stored for the owner and takes the key the database gives it; a save after
    // a further edit updates it. The other client's rows are never shown.
    void newRowGetsItsOwner()
    {
        ClientFixture f;
        Families homes(f);
        auto* window = openFamily(homes.brown);
        // The relationship is typed by its description; the row takes the number behind it.
        ClientFixture::type(window, {"LastName=Brown", "FirstName=Dot", "RelationshipID=Daughter"});

        window->SaveCurrentRecord();

        QCOMPARE(f.main.status, QStringLiteral("Record added."));
        QCOMPARE(members(f.db).last(), QStringLiteral("%1/Brown/Dot").arg(homes.brown));
        // Brown now has Cal and Dot, so the position is 2 of 2, while the key is 4 because three
        // members were stored before, two of them for Adams.
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Record: 2 of 2     ID: 4"));
        QCOMPARE(window->FamilyMemberID(), QStringLiteral("4"));
        QVERIFY(f.main.buttons["Delete"]);

        ClientFixture::type(window, "MiddleInitial", "Q");
        window->SaveCurrentRecord();
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        // A second insert instead of an update would make this 3.
        QCOMPARE(f.db.count("Family", "ClientID = ?", {homes.brown}), 2);

        ClientFixture::click(window, "cmdFirst");
        // Ann has the lowest key in the table, so landing on Cal proves that moving stays within
        // Brown's rows.
        QCOMPARE(ClientFixture::shown(window, "FirstName"), QStringLiteral("Cal"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Record: 1 of 2     ID: 3"));
    }

    // Deleting names the member as "Last, First M", shows the first of the owner's rows left,
    // and a new row once none is left.
    void deletingShowsTheNextRowOrANewOne()
    {
        ClientFixture f;
        Families homes(f);
        auto* window = openFamily(homes.adams, QString::number(homes.ann));
        // The answer must be queued before the call, since the question is asked and answered
        // inside DeleteCurrentRecord().
        f.prompter.answers << Prompter::Yes;

        window->DeleteCurrentRecord();

        QCOMPARE(f.prompter.messages[0].text, QStringLiteral("Are you sure you want to delete family member 'Adams, Ann B'?"));
        QCOMPARE(f.prompter.messages[0].title, QStringLiteral("Delete Family Member?"));
        QCOMPARE(f.prompter.messages[0].icon, Prompter::Question);
        // One deletion leaves two messages, the question and then this notice, and takes one
        // queued answer. The second deletion's question is therefore message 2.
        QCOMPARE(f.prompter.messages[1].text, QStringLiteral("Family member 'Adams, Ann B' deleted."));
        QCOMPARE(f.prompter.messages[1].title, QStringLiteral("Delete Family Member"));
        QCOMPARE(f.main.status, QStringLiteral("Record deleted."));
        QCOMPARE(ClientFixture::shown(window, "FirstName"), QStringLiteral("Tom"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Record: 1 of 1     ID: 2"));

        f.prompter.answers << Prompter::Yes;
        window->DeleteCurrentRecord();
        QCOMPARE(f.prompter.messages[2].text, QStringLiteral("Are you sure you want to delete family member 'Adams, Tom '?"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Record: 1 of 1     ID: "));
        QCOMPARE(ClientFixture::shown(window, "FirstName"), QString());
        QVERIFY(!f.main.buttons["Delete"]);
        // The blank row put up after the last deletion does not count as an edit.
        QVERIFY(!window->DataChanged());
        QCOMPARE(members(f.db), QStringList{QStringLiteral("%1/Brown/Cal").arg(homes.brown)});

        // The new row still belongs to the owner.
        ClientFixture::type(window, {"LastName=Adams", "FirstName=Uma", "RelationshipID=Daughter"});
        window->SaveCurrentRecord();
        QCOMPARE(members(f.db).last(), QStringLiteral("%1/Adams/Uma").arg(homes.adams));
    }

    // An open editor pointed at another owner's row asks to save its edits first; Yes saves,
    // No drops them, Cancel keeps the window as it was. A row the owner lacks changes nothing.
    void pointingAnOpenEditorElsewhere_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("target"); // "cal", "new" (a new row of Brown) or "ann" (not Brown's)
        QTest::addColumn<QList<Prompter::Answer>>("answers");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("tomStored");
        const QList<Prompter::Answer> none;
        // "Tim" is the edit typed over Tom's name. It is expected in the window only where the
        // editor stays on Tom, and in the table only after Yes.
        QTest::newRow("clean") << false << "cal" << none << "Cal" << "Brown" << "Tom";
        QTest::newRow("clean, a new row") << false << "new" << none << "" << "Brown" << "Tom";
        QTest::newRow("edited, Yes saves") << true << "cal" << QList{Prompter::Yes} << "Cal" << "Brown" << "Tim";
        QTest::newRow("edited, No drops") << true << "cal" << QList{Prompter::No} << "Cal" << "Brown" << "Tom";
        QTest::newRow("edited, Cancel stays") << true << "cal" << QList{Prompter::Cancel} << "Tim" << "Adams" << "Tom";
        // No answer is queued because the key is refused before the save question comes up; the
        // edits stay in the window, unsaved.
        QTest::newRow("a row of another owner") << true << "ann" << none << "Tim" << "Adams" << "Tom";
    }
    void pointingAnOpenEditorElsewhere()
    {
        QFETCH(bool, edited);
        QFETCH(QString, target);
        QFETCH(QList<Prompter::Answer>, answers);
        QFETCH(QString, firstName);
        QFETCH(QString, owner);
        QFETCH(QString, tomStored);
        ClientFixture f;
        Families homes(f);
        auto* window = openFamily(homes.adams, QString::number(homes.tom));
        if (edited)
            ClientFixture::type(window, "FirstName", "Tim");
        f.prompter.answers << answers;
        const QString key = target == "cal" ? QString::number(homes.cal)
                            : target == "ann" ? QString::number(homes.ann)
                                              : QString();

        // The editor is reused, not opened twice, which the form count of 1 below confirms.
        QCOMPARE(openFamily(homes.brown, key), window);

        const QStringList asked = f.prompter.titles();
        // The order of the cases matters: the refused key comes first, because that row is edited
        // too and would otherwise be expected to ask about saving.
        QCOMPARE(asked, target == "ann" ? QStringList{"Application Error"}
                        : edited        ? QStringList{"Save Record?"}
                                        : QStringList{});
        QCOMPARE(ClientFixture::shown(window, "FirstName"), firstName);
        // The part before the comma is the client's last name, so "Brown, Cy" gives "Brown".
        QCOMPARE(header(window, "txtClientName").section(',', 0, 0), owner);
        QCOMPARE(window->ClientID(), QString::number(owner == "Brown" ? homes.brown : homes.adams));
        // "Tim" still showing means the edit is still pending; on the other rows it was saved,
        // dropped or never typed.
        QCOMPARE(window->DataChanged(), firstName == "Tim");
        // Read from the table itself, as the window may by now show another member.
        QCOMPARE(firstColumn(f.db.connection(), QStringLiteral("SELECT FirstName FROM Family WHERE FamilyMemberID = %1").arg(homes.tom)),
                 QStringList{tomStored});
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        // An empty editor looks alike for both owners, so only storing a member proves that the
        // new row belongs to Brown.
        if (target == "new") {
            ClientFixture::type(window, {"LastName=Brown", "FirstName=Dot", "RelationshipID=Son"});
            window->SaveCurrentRecord();
            QCOMPARE(members(f.db).last(), QStringLiteral("%1/Brown/Dot").arg(homes.brown));
        }
    }

    // A row editor opens centred in the main window with its stored size, never at its stored
    // place.
    void opensCentredWithItsStoredSize()
    {
        ClientFixture f;
        Families homes(f);
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        ChildWindows::SetArea(&area);
        // Stored before the window opens. The last two numbers are the width and height in twips;
        // the first two are the place, which must have no effect.
        storeSetting("frmFamilyMember", "1500,3000,9000,7000");

        auto* window = openFamily(homes.adams);

        QWidget* frame = ChildWindows::Frame(window);
        const QSize size(Twips::toPixels(9000), Twips::toPixels(7000));
        QCOMPARE(frame->size(), size);
        // Centred within the viewport, the part of the area where windows lie, not within the
        // outer size set above.
        const QSize space = area.viewport()->size();
        QCOMPARE(frame->pos(), QPoint((space.width() - size.width()) / 2, (space.height() - size.height()) / 2));
        // The forms must go while the area still exists. It is a local declared after the fixture
        // and so destroyed before it, and the pointer is cleared so that later tests do not reach
        // a dead area.
        basFormControl::UnloadAllForms();
        ChildWindows::SetArea(nullptr);
    }

    // Activation leaves the main window's current data window and its search alone; closing the
    // last row editor leaves the toolbar as it is.
    void activationKeepsTheSearchOff()
    {
        ClientFixture f;
        Families homes(f);
        auto* window = openFamily(homes.adams, QString::number(homes.ann));
        // Both are switched on first so that the activation has something to switch off.
        f.main.EnableSearchBar(true);
        f.main.EnableToolbarButton("Filter", true);

        window->Form_Activate();

        QCOMPARE(f.main.enabledButtons(), (QStringList{"Open", "New", "Delete"}));
        QVERIFY(!f.main.searchBar);
        // A row editor does not make itself the active data window, even when it is activated.
        QVERIFY(!basTovaro::gfrmActiveForm);
        window->close();
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
        QCOMPARE(f.main.enabledButtons(), (QStringList{"Open", "New", "Delete"}));
    }

    // The member's Social Security number, then the licence number, is looked for among clients
    // and members, the owner included; Go To drops the edits and shows the client chosen.
    void duplicateNumbers_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("members");
        QTest::addColumn<QString>("firstNameShown");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("clientShown"); // in the client details editor; empty: not opened
        const QString ssn = "Duplicate Social Security Number";
        const QString licence = "Duplicate Driver's License Number";
        // The typed "D-100" has to match the stored "d-100", so case does not count. Two
        // acceptances let the save through: three members become 4.
        QTest::newRow("the owner's own number, accepted, then the licence")
            << QStringList{"SocialSecurityNumber=111111111", "DriversLicenseNumber=D-100"}
            << QStringList{"Accept", "Accept"} << QStringList{ssn, licence} << 4 << "Dot" << false << "";
        QTest::newRow("Cancel keeps the edits")
            << QStringList{"SocialSecurityNumber=111111111"} << QStringList{"Cancel"} << QStringList{ssn} << 3 << "Dot"
            << true << "";
        QTest::newRow("no number: the licence")
            << QStringList{"DriversLicenseNumber=d-100"} << QStringList{"Cancel"} << QStringList{licence} << 3 << "Dot"
            << true << "";
        QTest::newRow("neither number") << QStringList{} << QStringList{} << QStringList{} << 4 << "Dot" << false << "";
        // The member was new, so once the edits are dropped the editor shows a blank, unchanged
        // row and the table still holds 3.
        QTest::newRow("Go To shows the client, the member as stored")
            << QStringList{"SocialSecurityNumber=111111111"} << QStringList{"GoTo 1"} << QStringList{ssn} << 3 << ""
            << false << "Adams";
    }
    void duplicateNumbers()
    {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, captions);
        QFETCH(int, members);
        QFETCH(QString, firstNameShown);
        QFETCH(bool, changed);
        QFETCH(QString, clientShown);
        ClientFixture f;
        Families homes(f);
        auto* window = openFamily(homes.adams);
        // The name and relationship are the same on each row, so only the two numbers decide what
        // happens.
        ClientFixture::type(window, QStringList{"LastName=Adams", "FirstName=Dot", "RelationshipID=Daughter"} + edits);
        // Has to exist before the save, as the choosers open and are answered within that call.
        ChooserScript script(actions);

        window->SaveCurrentRecord();

        QStringList seen;
        for (const ChooserScript::Shown& shown : script.shown)
            seen << shown.caption;
        // Comparing the whole list checks the order as well, the Social Security number before the
        // licence, and that no further chooser appeared.
        QCOMPARE(seen, captions);
        QCOMPARE(f.db.count("Family"), members);
        QCOMPARE(ClientFixture::shown(window, "FirstName"), firstNameShown);
        QCOMPARE(window->DataChanged(), changed);
        auto* details = qobject_cast<frmClientDetails*>(Forms::find("frmClientDetails"));
        // An editor that was not opened gives an empty text, which matches the empty expectation
        // of the rows without Go To.
        QCOMPARE(details ? ClientFixture::shown(details, "LastName") : QString(), clientShown);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Go To a client that the open client details editor's filter leaves out: it shows the
    // client, the filter dropped.
    void goToAClientOutsideTheDetailsFilter()
    {
        ClientFixture f;
        Families homes(f);
        auto* details = ClientFixture::open();
        // Leaves only Brown in the details editor, so Adams cannot be reached by moving among its
        // rows.
        details->setSQL("SELECT * FROM Client WHERE LastName = 'Brown'");
        details->ExecuteSQL();
        auto* window = openFamily(homes.adams);
        ClientFixture::type(window, {"LastName=Adams", "FirstName=Dot", "RelationshipID=Daughter",
                                     "SocialSecurityNumber=111111111"});
        ChooserScript script({"GoTo 1"});

        window->SaveCurrentRecord();

        QCOMPARE(ClientFixture::shown(details, "LastName"), QStringLiteral("Adams"));
        QCOMPARE(details->windowTitle(), QStringLiteral("Client Details"));
        // Of 2 means both clients are back in the set; with the filter kept it would be 1 of 1.
        QCOMPARE(ClientFixture::status(details), QStringLiteral("Client ID: 1     Record 1 of 2"));
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

// The windows under test are widgets, which need the full QApplication this macro creates.
QTEST_MAIN(TestRowEditor)
#include "tst_roweditor.moc"
