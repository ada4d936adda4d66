#pragma once

#include "RecordWindowFixture.h"
#include "frmVolunteerDetails.h"
#include "frmVolunteerService.h"

// The volunteer windows on a fresh database with its states and volunteer types ("Office
// Worker" 1, "Thrift Store Worker" 2, ...), three zip codes and the service types "Kitchen" (1)
// and "Pantry" (2), with
// the main window, prompts and settings stood in for; both tabs shown unless a test says
// otherwise.
struct VolunteerFixture : RecordWindowFixture {
    VolunteerFixture()
    {
        for (bool& shown : basDatabase::gablnOptions[1])
            shown = true;
        db.insert("INSERT INTO VolunteerServiceTypes (VolunteerServiceTypeDescription) VALUES ('Kitchen'), ('Pantry')");
    }

    qint64 volunteer(const QString& last, const QString& first, const QString& middle = QString())
    {
        return db.insert("INSERT INTO Volunteer (LastName, FirstName, MiddleInitial) VALUES (?, ?, ?)",
                         {last, first, middle.isEmpty() ? QVariant() : QVariant(middle)});
    }

    // A period of service of type 1 or 2; an empty end date is stored as Null.
    qint64 service(qint64 volunteer, const QString& start, const QString& end = QString(), int type = 1)
    {
        return db.insert("INSERT INTO VolunteerService (VolunteerID, StartDate, EndDate, VolunteerServiceTypeID, "
                         "ServiceHours) VALUES (?, ?, ?, ?, '4')",
                         {volunteer, start, end.isEmpty() ? QVariant() : QVariant(end), type});
    }

    // Opens the details window: on the first volunteer, or on the key given ("ADD" for a new one).
    static frmVolunteerDetails* open(const QString& key = QString())
    {
        return openDetails<frmVolunteerDetails>(key);
    }

    // Lets a window that closed itself go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the service editor on the volunteer's period `serviceKey`, or on a new one.
    static frmVolunteerService* openService(qint64 volunteer, const QString& serviceKey = QString())
    {
        auto* window = Forms::get<frmVolunteerService>();
        window->Open(QString::number(volunteer), serviceKey);
        return window;
    }
};
