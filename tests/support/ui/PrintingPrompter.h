#pragma once

#include "FakePrompter.h"

// A FakePrompter whose print dialog prints to the next of `printFiles` as a PDF file, and is
// cancelled when there is none.
class PrintingPrompter final : public FakePrompter {
public:
    bool choosePrinter(QPrinter& printer, int pageCount) override;

    QQueue<QString> printFiles;
};
