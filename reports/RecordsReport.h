#pragma once

#include "RecordsQuery.h"
#include "ReportFrame.h"

// The properties of a report of client records: the calling window's current client (used
// for records-to-report code 2) and query (code 1), the code, and the hiding of Social
// Security numbers; plain stored values until ExecuteReport reads them.
template <typename Kind>
class ClientReportOf : public ReportOf<Kind> {
public:
    void setClientID(const QString& vstrNewValue) override { m_clientID = vstrNewValue; }
    void setSQL(const QString& vstrNewValue) override { m_sql = vstrNewValue; }
    // 0 every client, 1 the rows of SQL, any other value the one client ClientID.
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }
    void setHideSSN(bool vblnNewValue) override { m_hideSSN = vblnNewValue; }

protected:
    using ReportOf<Kind>::ReportOf;

    // Keeps the rows whose `column` holds the key of one of the report's clients; throws
    // TovaroError for a key that is no whole number (RecordsQuery::KeyCondition).
    QString ClientCondition(const QString& column) const
    {
        return RecordsQuery::KeyCondition(column, QStringLiteral("ClientID"), m_reportType, m_sql, m_clientID);
    }

    QString m_clientID;
    QString m_sql;
    int m_reportType = 0;
    bool m_hideSSN = false;
};

// The same for volunteer records, which have no Social Security number.
template <typename Kind>
class VolunteerReportOf : public ReportOf<Kind> {
public:
    void setVolunteerID(const QString& vstrNewValue) override { m_volunteerID = vstrNewValue; }
    void setSQL(const QString& vstrNewValue) override { m_sql = vstrNewValue; }
    // 0 every volunteer, 1 the rows of SQL, any other value the one volunteer VolunteerID.
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }

protected:
    using ReportOf<Kind>::ReportOf;

    // As ClientCondition, for the report's volunteers.
    QString VolunteerCondition(const QString& column) const
    {
        return RecordsQuery::KeyCondition(column, QStringLiteral("VolunteerID"), m_reportType, m_sql, m_volunteerID);
    }

    QString m_volunteerID;
    QString m_sql;
    int m_reportType = 0;
};

// The date range of a report of either kind of records (`Records` is ClientReportOf or
// VolunteerReportOf of a dated kind): text in the form m/d/yyyy, plain stored values until
// ExecuteReport reads them.
template <typename Records>
class DatedReportOf : public Records {
public:
    void setStartDate(const QString& vstrNewValue) override { m_startDate = vstrNewValue; }
    void setEndDate(const QString& vstrNewValue) override { m_endDate = vstrNewValue; }
    // After an all-dates run: "1/1/1900" and "12/31/9999".
    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }

protected:
    using Records::Records;

    QString m_startDate;
    QString m_endDate;
};
