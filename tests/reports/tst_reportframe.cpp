/*
 * Checks what a report window does besides listing records: it keeps its placement between runs
 * and fills its page header with the organisation's details. Constructing rptClientList already
 * restores the size and reads the organisation, so whatever a test wants it to find must be set up
 * first. The placement is compared through the stored setting, and the address block on its own
 * through a static method.
 */
#include "FakePrompter.h"
#include "ReportPreview.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "rptClientList.h"

#include <QImage>
#include <QTest>

using namespace report;

namespace {

// Binds the logo path and fixes the rest; the phone is stored as ten digits and appears in the
// header as (302) 555-0100.
void addOrganization(TestDatabase& db, const QString& logo)
{
    db.insert(QStringLiteral("INSERT INTO Organization (OrganizationName, OrganizationAddress, OrganizationCity, "
                             "OrganizationState, OrganizationZip, OrganizationPhone, OrganizationLogo) "
                             "VALUES ('Eastside Pantry', '12 Main St', 'Dover', 'DE', '19901', '3025550100', ?)"),
              {logo});
}

const Control& headerControl(ReportFrame& report, const char* name)
{
    return report.Sections(QStringLiteral("Section2")).control(QString::fromLatin1(name));
}

} // namespace

class TestReportFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first run opens at the default size; a report shown, moved and resized opens there
    // next time; one closed maximised, or never shown, keeps the placement stored before.
    void placementIsRestoredAndSaved()
    {
        TestEnvironment env;
        TestDatabase db(env);
        {
            // The braces destroy the report before the stored setting is read.
            rptClientList report;
            QCOMPARE(report.size(), QSize(667, 533));
            report.Preview();
            report.setGeometry(30, 40, 800, 600);
        }
        // Left, top, width and height at 15 units a pixel: 30 × 15 = 450, 40 × 15 = 600, 800 × 15
        // = 12000, 600 × 15 = 9000.
        QCOMPARE(storedSetting(QStringLiteral("rptClientList")), QStringLiteral("450,600,12000,9000"));
        {
            rptClientList report;
            QCOMPARE(report.size(), QSize(800, 600));
            report.Preview();
            report.setWindowState(Qt::WindowMaximized);
        }
        {
            // Had this size been saved, the setting would hold 300 × 15 = 4500 for both width and
            // height.
            rptClientList neverShown;
            neverShown.resize(300, 300);
        }
        QCOMPARE(storedSetting(QStringLiteral("rptClientList")), QStringLiteral("450,600,12000,9000"));
    }

    void addressBlock_data()
    {
        QTest::addColumn<QStringList>("organization");
        QTest::addColumn<QString>("block");
        // The list holds name, address, city, state, ZIP code, phone and logo; name and logo stay
        // out of the block. A phone of ten digits is put in the pattern.
        QTest::newRow("every part") << QStringList{"Pantry", "12 Main St", "Dover", "DE", "19901", "3175550100", ""}
                                    << "12 Main St\r\nDover, DE 19901\r\n(317) 555-0100";
        // 555-0100 is not ten digits and stays as typed; the space after the state stays too.
        QTest::newRow("a phone typed with its own marks") << QStringList{"Pantry", "", "Dover", "DE", "", "555-0100", ""}
                                                          << "\r\nDover, DE \r\n555-0100";
        QTest::newRow("no state: no comma") << QStringList{"Pantry", "12 Main St", "Dover", "", "19901", "", ""}
                                            << "12 Main St\r\nDover 19901\r\n";
        QTest::newRow("no city: no comma") << QStringList{"Pantry", "", "", "DE", "19901", "", ""} << "\r\nDE 19901\r\n";
        QTest::newRow("a name only") << QStringList{"Pantry", "", "", "", "", "", ""} << "\r\n \r\n";
    }
    void addressBlock()
    {
        QFETCH(QStringList, organization);
        QFETCH(QString, block);
        QCOMPARE(ReportFrame::OrganizationAddressBlock(organization), block);
    }

    // The page header shows the organisation and its logo; a logo that cannot be read, and a
    // database without the organisation's row, leave the header without it and say nothing.
    void organizationHeader_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasPicture");
        QTest::newRow("name, address and logo") << true << "logo.png" << "Eastside Pantry" << true;
        QTest::newRow("missing logo file") << true << "nothere.png" << "Eastside Pantry" << false;
        QTest::newRow("logo that is no picture") << true << "error.log" << "Eastside Pantry" << false;
        QTest::newRow("no organisation row") << false << "" << "" << false;
    }
    void organizationHeader()
    {
        QFETCH(bool, hasRow);
        QFETCH(QString, logo);
        QFETCH(QString, name);
        QFETCH(bool, hasPicture);
        TestEnvironment env;
        TestDatabase db(env);
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(env.path(QStringLiteral("logo.png"))));
        QFile notAPicture(env.path(QStringLiteral("error.log")));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly) && notAPicture.write("text") == 4);
        // Closing writes the text out before the report tries to load the file as a picture.
        notAPicture.close();
        if (hasRow)
            addOrganization(db, env.path(logo));
        // Has to exist before the report, whose constructor reads the organisation and may report
        // an error.
        FakePrompter prompter;
        rptClientList report;
        QCOMPARE(headerControl(report, "lblOrganizationName").caption, name);
        QCOMPARE(headerControl(report, "lblOrganizationAddress").caption,
                 hasRow ? QStringLiteral("12 Main St\r\nDover, DE 19901\r\n(302) 555-0100") : QStringLiteral("\r\n \r\n"));
        QCOMPARE(!headerControl(report, "imgLogo").picture.isNull(), hasPicture);
        QVERIFY(prompter.messages.isEmpty());
    }

    // Without a database the organisation cannot be read: reported by the lookup, the header
    // keeps its designed captions, and the report can still be shown.
    void organizationThatCannotBeRead()
    {
        TestEnvironment env;
        FakePrompter prompter;
        rptClientList report;
        // The single error comes from the constructor, before anything is shown.
        QCOMPARE(prompter.titles(), QStringList{"Application Error"});
        // The designed caption is the control's own name, which tells an untouched header from one
        // filled without an organisation row.
        QCOMPARE(headerControl(report, "lblOrganizationName").caption, QStringLiteral("lblOrganizationName"));
        QCOMPARE(report.Preview().pageCount(), 1);
    }
};

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
