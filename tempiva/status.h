#pragma once

#include "tempiva/componentapi.h"

namespace tempiva {

// The outcome of a property write or a persistence hook that can fail.
enum class Status {
    Ok,
    Overflow,        // a value beyond the range of its type
    InvalidArgument, // a value the arithmetic cannot take (a negative divider)
    TypeMismatch,    // a stored value that does not convert to the property's type
};

constexpr HRESULT toHResult(Status s)
{
    switch (s) {
    case Status::Ok: return hresult::Ok;
    case Status::Overflow: return hresult::Overflow;
    case Status::InvalidArgument: return hresult::InvalidArg;
    case Status::TypeMismatch: return hresult::TypeMismatch;
    }
    return hresult::Fail;
}

} // namespace tempiva
