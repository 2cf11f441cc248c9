// The error types of the engine. A failing file operation or conversion throws one of
// these with the exact text the user is shown; the application catches them in one place.
#pragma once

#include <stdexcept>
#include <string>

namespace orvimo {

// Base of every error the program reports to the user; what() is UTF-8.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not read as a number ("'x' is not a valid integer value").
class EConvertError : public EngineError {
public:
    using EngineError::EngineError;
};

// A file that cannot be opened, read, created or written.
class EInOutError : public EngineError {
public:
    using EngineError::EngineError;
};

// The settings file cannot be written ("Unable to write to %s").
class EIniFileException : public EngineError {
public:
    using EngineError::EngineError;
};

// A bitmap file that is not a BMP we can read ("Invalid DIB.").
class EInvalidGraphic : public EngineError {
public:
    using EngineError::EngineError;
};

} // namespace orvimo
