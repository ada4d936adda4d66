#pragma once

#include "FakePrompter.h"
#include "PdfText.h"
#include "ReportFrame.h"
#include "ReportPreview.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/basErrorHandler.h"

// The same four people as clients (keys 1 to 4) and as volunteers: Lee with every part, one
// without a last name, one without an address, and Adams; two ZIP codes in Dover, one in
// Milford. Only Lee has a Social Security number and phones. The organisation is named.
struct PeopleFixture {
    TestEnvironment env;
    TestDatabase db{env};
    FakePrompter prompter;

    PeopleFixture()
    {
        basErrorHandler::SetLogFolder(env.folder());
        db.insert("INSERT INTO Organization (OrganizationName) VALUES ('Eastside Pantry')");
        const QList<QVariantList> people = {
            {"Lee", "Ann", "M", "12 Main St", "Dover", "DE", "19901", "3025550100", "3025550199"},
            {QVariant(), "Bo", "Q", "9 Elm St", "Dover", "DE", "19901", QVariant(), QVariant()},
            {"Ng", "Cy", QVariant(), QVariant(), "Milford", "DE", "19963", QVariant(), QVariant()},
            {"Adams", "Di", "R", "1 Oak Rd", "Dover", "DE", "19904", QVariant(), QVariant()},
        };
        for (const QVariantList& person : people) {
            QVariantList client = person.mid(0, 7);
            client << (person[0] == "Lee" ? QVariant("012345678") : QVariant()) << person[7];
            db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode, "
                      "SocialSecurityNumber, HomePhone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      client);
            db.insert("INSERT INTO Volunteer (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode, "
                      "HomePhone, WorkPhone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      person);
        }
    }

    // The report's preview saved as the PDF `name` through the file dialog, read back with
    // pdftotext; empty when it was not saved.
    QString pdfText(ReportFrame& report, const QString& name)
    {
        const QString path = env.path(name);
        prompter.fileNames << path;
        if (!report.Preview().saveAsPdf())
            return {};
        return ::pdfText(path + QStringLiteral(".pdf"));
    }

    // True when the user saw one "Application Error" box for each of `procedures` and the error
    // log names them in this order; what differs is said as a warning.
    bool reportedInOrder(const QStringList& procedures) const
    {
        if (prompter.titles() != QStringList(procedures.size(), QStringLiteral("Application Error"))) {
            qWarning() << "boxes shown:" << prompter.titles();
            return false;
        }
        const QString log = env.errorLog();
        qsizetype at = -1;
        for (const QString& procedure : procedures) {
            const qsizetype next = log.indexOf(procedure, at + 1);
            if (next <= at) {
                qWarning() << procedure << "is not next in the error log:" << log;
                return false;
            }
            at = next;
        }
        return true;
    }
};
