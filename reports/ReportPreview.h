#pragma once

#include "engine/ReportLayout.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

// The pages of a laid-out report on screen, with the commands of the preview window: page
// navigation, zoom, printing (the system's printers and a PDF file) and "Save as PDF".
class ReportPreview final : public QWidget {
    Q_OBJECT
public:
    // `title` names the PDF document and, with ".pdf", the file the save dialog proposes.
    ReportPreview(report::LaidOutReport pages, const QString& title, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    // 1-based.
    int currentPage() const;
    void setCurrentPage(int page);

    // Asks for a file name through the prompter and writes the report there as a PDF; a file
    // that cannot be written is reported. False when nothing was written.
    bool saveAsPdf();
    // The print dialog, then the pages on the printer chosen.
    void print();

private:
    void showPageNumber();

    report::LaidOutReport m_pages;
    QString m_title;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view;
    QLabel* m_pageNumber;
};
