#pragma once

#include "BreakdownReport.h"
#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "engine/ReportLayout.h"

#include <QDate>

// A fresh database with the organisation named; "today" is 3/5/2011 and the reports run over
// March 2011. Rows are added by the helpers, each returning its key.
struct StatisticsFixture {
    TestEnvironment env;
    TestDatabase db{env};
    FakePrompter prompter;

    static inline const QString start = QStringLiteral("3/1/2011");
    static inline const QString end = QStringLiteral("3/31/2011");
    static inline const QDate endDate{2011, 3, 31};

    StatisticsFixture()
    {
        basErrorHandler::SetLogFolder(env.folder());
        db.insert("INSERT INTO Organization (OrganizationName) VALUES ('Eastside Pantry')");
    }

    qint64 client(const QVariantMap& fields = {})
    {
        return insert(QStringLiteral("Client"), fields);
    }
    qint64 member(qint64 clientID, const QVariantMap& fields = {})
    {
        QVariantMap all = fields;
        all.insert(QStringLiteral("ClientID"), clientID);
        return insert(QStringLiteral("Family"), all);
    }
    // A client with `members` family members.
    qint64 household(int members)
    {
        const qint64 clientID = client();
        for (int i = 0; i < members; ++i)
            member(clientID);
        return clientID;
    }
    // A food service of `bags` (Null when invalid) on the ISO date `date` (a time of day may
    // follow); a client of 0 is none.
    qint64 visit(qint64 clientID, const QString& date, const QVariant& bags = 1, const QVariant& type = {})
    {
        return db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags, FoodServiceTypeID) "
                         "VALUES (?, ?, ?, ?)",
                         {clientID ? QVariant(clientID) : QVariant(), date, bags, type});
    }
    qint64 payment(qint64 clientID, const QString& date, const QVariant& amount = 10, const QVariant& type = {})
    {
        return db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid, PaymentsTypeID) VALUES (?, ?, ?, ?)",
                         {clientID, date, amount, type});
    }
    qint64 foodType(const QString& description)
    {
        return db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES (?)", {description});
    }
    qint64 paymentType(const QString& description)
    {
        return db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES (?)", {description});
    }
    qint64 origin(const QVariant& description)
    {
        return db.insert("INSERT INTO EthnicOrigin (EthnicOriginDescription) VALUES (?)", {description});
    }
    // A food service of `bags` on `date` whose client's key an older file stored as the real `key`,
    // which names no client row.
    qint64 visitOfRealKey(double key, const QString& date, const QVariant& bags)
    {
        db.connection().executeScript("PRAGMA foreign_keys=OFF");
        const qint64 visit = db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, ?, ?)",
                                       {key, date, bags});
        db.connection().executeScript("PRAGMA foreign_keys=ON");
        return visit;
    }
    // A family member of a client that is no longer on file.
    void orphanMember(const QVariantMap& fields = {})
    {
        db.connection().executeScript("PRAGMA foreign_keys=OFF");
        member(999, fields);
        db.connection().executeScript("PRAGMA foreign_keys=ON");
    }

private:
    qint64 insert(const QString& table, const QVariantMap& fields)
    {
        if (fields.isEmpty())
            return db.insert(QStringLiteral("INSERT INTO %1 (LastName) VALUES (NULL)").arg(table));
        QStringList marks(fields.size(), QStringLiteral("?"));
        return db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, fields.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         fields.values());
    }
};

// The lines of each breakdown as printed, "description count", under the breakdown's heading
// (the text of `headingControl`), in the order printed.
inline QList<std::pair<QString, QStringList>> breakdownLines(const report::LaidOutReport& laidOut,
                                                             const QString& headingControl)
{
    QList<std::pair<QString, QStringList>> breakdowns;
    QString description;
    for (const report::Page& page : laidOut.pages) {
        for (const report::PlacedItem& item : page.items) {
            if (item.control == headingControl)
                breakdowns.append({item.text, {}});
            else if (item.control == QLatin1String("Text4"))
                description = item.text;
            else if (item.control == QLatin1String("Text5") && !breakdowns.isEmpty())
                breakdowns.last().second << description + QLatin1Char(' ') + item.text;
        }
    }
    return breakdowns;
}

// The lines under the heading `heading`; a breakdown that is not printed gives {"absent"}.
inline QStringList linesUnder(const report::LaidOutReport& laidOut, const QString& headingControl,
                              const QString& heading)
{
    for (const auto& [printed, lines] : breakdownLines(laidOut, headingControl))
        if (printed == heading)
            return lines;
    return {QStringLiteral("absent")};
}

// The breakdown report laid out after ExecuteReport over the dates (ReportType 1 and others)
// or everybody on file (0).
inline report::LaidOutReport runBreakdown(BreakdownReport& report, int reportType,
                                          const QString& start = StatisticsFixture::start,
                                          const QString& end = StatisticsFixture::end)
{
    report.setReportType(reportType);
    report.setStartDate(start);
    report.setEndDate(end);
    report.ExecuteReport();
    return report.LayOut();
}
