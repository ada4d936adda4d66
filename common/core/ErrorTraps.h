#pragma once

#include "basErrorHandler.h"

#include <QString>
#include <exception>

// The two ways a procedure traps its errors: report them under its name and stop, or ignore
// them (clean-up, resize and commands whose failure means "nothing happens").
template <typename Body>
void reportErrors(const QString& procName, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(procName, e);
    }
}

template <typename Body>
void ignoreErrors(Body&& body)
{
    try {
        body();
    } catch (...) {
        // As the caller intends: the step simply does not happen.
    }
}
