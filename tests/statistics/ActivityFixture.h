#pragma once

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/basErrorHandler.h"

#include <QDate>

// A fresh database for the activity reports, with helpers that add the types, the households
// and the services a case needs. The organisation is named.
struct ActivityFixture {
    TestEnvironment env;
    TestDatabase db{env};
    FakePrompter prompter;

    ActivityFixture()
    {
        basErrorHandler::SetLogFolder(env.folder());
        db.insert("INSERT INTO Organization (OrganizationName) VALUES ('Eastside Pantry')");
    }

    qint64 foodType(const QString& description)
    {
        return db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES (?)", {description});
    }
    qint64 paymentType(const QString& description)
    {
        return db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES (?)", {description});
    }
    // A household of the client and `members` family members; returns the ClientID.
    qint64 household(int members)
    {
        const qint64 client = db.insert("INSERT INTO Client (LastName) VALUES ('Lee')");
        for (int i = 0; i < members; ++i)
            db.insert("INSERT INTO Family (ClientID, FirstName) VALUES (?, 'Kim')", {client});
        return client;
    }
    // `date` as stored: "2012-03-01" or with a time of day.
    void food(qint64 client, const QString& date, const QVariant& type, const QVariant& bags)
    {
        db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                  "VALUES (?, ?, ?, ?)",
                  {client, date, type, bags});
    }
    void payment(qint64 client, const QString& date, const QVariant& type, const QVariant& amount)
    {
        db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid) VALUES (?, ?, ?, ?)",
                  {client, date, type, amount});
    }
};
