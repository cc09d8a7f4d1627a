#pragma once

#include "componentapi.h"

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
    case Status::Ok: return S_OK;
    case Status::Overflow: return DISP_E_OVERFLOW;
    case Status::InvalidArgument: return E_INVALIDARG;
    case Status::TypeMismatch: return DISP_E_TYPEMISMATCH;
    }
    return E_FAIL;
}

} // namespace tempiva
