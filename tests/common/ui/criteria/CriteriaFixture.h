#pragma once

#include "core/basErrorHandler.h"
#include "db/Recordset.h"
#include "ui/grids/DataGrid.h"
#include "ui/windows/basTovaroGlobals.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// An open database with the dictionary and the SQL builder, as while the program has a
// database open; a few clients to filter and the lookup lists they use. Today is 5 March 2011.
//   Adams, Shelbyville, born 4/1/1955: family member Smith, a son
//   Brown, Springfield, born 7/9/1970: no family
//   Clark, Capital City, Hispanic: family member Jones, a daughter
struct CriteriaFixture {
    TestEnvironment env;
    FakePrompter prompts;
    TestDatabase db{env};
    qint64 hispanic = 0, white = 0, son = 0, daughter = 0;
    qint64 adams = 0, brown = 0, clark = 0;

    CriteriaFixture()
    {
        basErrorHandler::SetLogFolder(env.folder());
        basTovaro::createQueryObjects();
        white = db.insert("INSERT INTO EthnicOrigin (EthnicOriginDescription) VALUES ('White')");
        hispanic = db.insert("INSERT INTO EthnicOrigin (EthnicOriginDescription) VALUES ('Hispanic')");
        son = db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Son')");
        daughter = db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Daughter')");
        adams = db.insert("INSERT INTO Client (LastName, City, BirthDate) VALUES ('Adams', "
                          "'Shelbyville', #4/1/1955#)");
        brown = db.insert("INSERT INTO Client (LastName, City, BirthDate) VALUES ('Brown', "
                          "'Springfield', #7/9/1970#)");
        clark = db.insert("INSERT INTO Client (LastName, City, EthnicOriginID) VALUES ('Clark', "
                          "'Capital City', ?)", {hispanic});
        db.insert("INSERT INTO Family (ClientID, LastName, RelationshipID) VALUES (?, 'Smith', ?)",
                  {adams, son});
        db.insert("INSERT INTO Family (ClientID, LastName, RelationshipID) VALUES (?, 'Jones', ?)",
                  {clark, daughter});
    }

    ~CriteriaFixture()
    {
        basTovaro::releaseQueryObjects();
        basErrorHandler::SetLogFolder(QString());
    }

    // The last names a statement selects, sorted.
    QStringList lastNames(const QString& sql, const QString& field = QStringLiteral("LastName"))
    {
        auto rs = Recordset::open(db.connection(), TestSql::of(sql));
        QStringList names;
        for (; !rs->eof(); rs->moveNext())
            names << rs->value(field).toString();
        names.sort();
        return names;
    }
};

// The user's moves in a criteria grid.
namespace user {

// The editor open on the grid's current cell, if any.
template <typename Editor>
Editor* openEditor(DataGrid& grid)
{
    for (Editor* e : grid.viewport()->findChildren<Editor*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Enters a cell: the wizard fills its list and drops it down.
inline void enter(DataGrid& grid, int row, int col)
{
    grid.setCurrentCell(row, col);
}

// The entries the entered cell's open drop-down offers.
inline QStringList offered(DataGrid& grid)
{
    QStringList texts;
    if (auto* combo = openEditor<QComboBox>(grid))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    return texts;
}

// Enters a cell and chooses an entry of its drop-down.
inline void choose(DataGrid& grid, int row, int col, const QString& text)
{
    enter(grid, row, col);
    auto* combo = openEditor<QComboBox>(grid);
    if (!combo) { // the cell was current already: a click into it opens it
        grid.dropDown();
        combo = openEditor<QComboBox>(grid);
    }
    QVERIFY2(combo, qPrintable(QStringLiteral("no drop-down in column %1").arg(col)));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" is not offered")));
    combo->hidePopup();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Enters a cell and types into it, replacing its text.
inline void type(DataGrid& grid, int row, int col, const QString& text)
{
    enter(grid, row, col);
    grid.editCurrentCell();
    auto* line = openEditor<QLineEdit>(grid);
    QVERIFY2(line, qPrintable(QStringLiteral("no text editor in column %1").arg(col)));
    line->selectAll();
    QTest::keyClicks(line, text);
}

} // namespace user
