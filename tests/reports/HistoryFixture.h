#pragma once

#include "PeopleFixture.h"

// The four people of PeopleFixture (1 Lee, 2 Bo without a last name, 3 Ng, 4 Adams) with a
// history around June 2005, each row showing a case:
// - food service: Lee twice in June (one row without a type), Bo once with 0 bags, Ng in June
//   without bags and in May with 4, Adams in July only;
// - payments: Lee in June with $1,234.50 paid and with only a request, Bo $0.00 paid, Ng only
//   a request;
// - volunteer service: Lee all year, Bo ending on 1 June, Ng from March without an end, Adams
//   in May and in July.
struct HistoryFixture : PeopleFixture {
    HistoryFixture()
    {
        db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries'), ('Holiday Basket')");
        db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent'), ('Utilities')");
        db.insert("INSERT INTO VolunteerServiceTypes (VolunteerServiceTypeDescription) VALUES ('Pantry'), ('Driver')");
        const QList<QVariantList> food = {
            {1, "2005-06-20", 1, 3, "Second visit"}, {1, "2005-06-03", QVariant(), 2, QVariant()},
            {2, "2005-06-10", 2, 0, QVariant()},     {3, "2005-06-15", 1, QVariant(), QVariant()},
            {3, "2005-05-01", 1, 4, QVariant()},     {4, "2005-07-01", 1, 1, QVariant()},
        };
        for (const QVariantList& row : food)
            db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags, Comments) "
                      "VALUES (?, ?, ?, ?, ?)",
                      row);
        const QList<QVariantList> payments = {
            {1, "2005-06-05", 1, 1234.5, 1500}, {1, "2005-06-25", 2, QVariant(), 80},
            {2, "2005-06-07", 2, 0, 50},        {3, "2005-06-09", 1, QVariant(), 200},
        };
        for (const QVariantList& row : payments)
            db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, AmountRequested) "
                      "VALUES (?, ?, ?, ?, ?)",
                      row);
        const QList<QVariantList> service = {
            {1, "2005-01-01", "2005-12-31", 1, "40"}, {2, "2005-05-01", "2005-06-01", 2, "8"},
            {3, "2005-03-01", QVariant(), 1, "12"},   {4, "2005-05-01", "2005-05-31", 1, "3"},
            {4, "2005-07-01", "2005-07-02", 2, "5"},
        };
        for (const QVariantList& row : service)
            db.insert("INSERT INTO VolunteerService (VolunteerID, StartDate, EndDate, VolunteerServiceTypeID, ServiceHours) "
                      "VALUES (?, ?, ?, ?, ?)",
                      row);
    }

    // Payments of Adams on 12 June whose amounts paid an older file or another program stored
    // as they stand: 12.5 as a number, "$1,234.50" and "1,000" as text that reads as amounts, and
    // "abc", which does not (its key is returned), each with $1.00 requested.
    qint64 addAmountsStoredAsText()
    {
        qint64 last = 0;
        for (const QVariant& paid : QVariantList{12.5, "$1,234.50", "1,000", "abc"})
            last = db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid, AmountRequested) "
                             "VALUES (4, '2005-06-12', ?, 1)",
                             {paid});
        return last;
    }
    // Food service of Adams on 12 June whose bags an older file stored as they stand: 2, the real
    // 2.5, and the text "two", which is no number (its key is returned).
    qint64 addBagsStoredAsText()
    {
        qint64 last = 0;
        for (const QVariant& bags : QVariantList{2, 2.5, "two"})
            last = db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (4, '2005-06-12', ?)",
                             {bags});
        return last;
    }
};
