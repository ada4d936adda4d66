#pragma once

#include "ChildControl.h"
#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/basErrorHandler.h"
#include "db/Recordset.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

// A database with label templates, and the templates as stored.
struct LabelFixture {
    TestEnvironment env;
    FakePrompter prompts;
    TestDatabase db{env};

    LabelFixture() { basErrorHandler::SetLogFolder(env.folder()); }

    // A template's row: name (null for Null), default, then top and side margin, vertical and
    // horizontal pitch, height, width, across and down.
    qint64 addTemplate(const QVariant& name, bool isDefault, const QVariantList& measures = {0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10})
    {
        return db.insert("INSERT INTO LabelDetails (Description, [Default], TopMargin, SideMargin, VerticalPitch, "
                         "HorizontalPitch, Height, Width, NumberAcross, NumberDown) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         QVariantList{name, isDefault} + measures);
    }

    // The print dialog's template recordset.
    std::unique_ptr<Recordset> templates()
    {
        return Recordset::open(db.connection(), "SELECT * FROM LabelDetails ORDER BY Description", {},
                               Recordset::Lock::Optimistic);
    }

    // Every template as "name: default, top, side, vertical, horizontal, height, width, across,
    // down", by ID.
    QStringList stored()
    {
        QStringList rows;
        auto rs = Recordset::open(db.connection(),
                                  "SELECT Description, [Default], TopMargin, SideMargin, VerticalPitch, HorizontalPitch, "
                                  "Height, Width, NumberAcross, NumberDown FROM LabelDetails ORDER BY ID");
        for (; !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (int column = 1; column < rs->fieldCount(); ++column)
                values << rs->field(column).value().toString();
            rows << rs->field(0).value().toString() + ": " + values.join(", ");
        }
        return rows;
    }
};
