/*
 * Passes the request to FakePrompter first, ignores its answer, and uses up one queued file per
 * print.
 */
#include "PrintingPrompter.h"

#include <QPrinter>

bool PrintingPrompter::choosePrinter(QPrinter& printer, int pageCount)
{
    FakePrompter::choosePrinter(printer, pageCount);
    if (printFiles.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFiles.dequeue());
    return true;
}
