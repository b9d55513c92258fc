#pragma once

#include <QString>

namespace t4200::update {

// The status codes the update dialog reports (its text table has one text per code).
enum class UpdateStatus : int {
    Ok = 0,
    AccessError = 1,     // network, TLS, authentication, time-out
    UpdateNotFound = 2,  // the control file or a listed file is not on the server
    CabError = 8,
    SpawningError = 9,
    IncorrectSource = 10,  // the control file is malformed or points elsewhere
    SignatureError = 11,   // signature, signature text or a file's SHA-256 does not match
    PostConnectionFailure = 16,
    PostError = 17,
    FileReplaceError = 19,  // a download cannot be stored
    Other = 255,
};

}  // namespace t4200::update
