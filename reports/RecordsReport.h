#pragma once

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

    QString m_volunteerID;
    QString m_sql;
    int m_reportType = 0;
};
