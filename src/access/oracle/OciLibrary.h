#pragma once

#include "access/oracle/OciApi.h"

#include <QString>
#include <QStringList>

namespace quillmar {

// Finds and loads the installed Oracle client (libclntsh.so; oci.dll on
// Windows) once per process. Looks in ORACLE_HOME's lib folder, in
// ORACLE_HOME itself (Instant Client is one flat folder), then in the
// system's library search path.
class TOciLibrary {
public:
    TOciLibrary() = delete;

    // The client's entry points; raises EDbClientLibraryError saying what
    // to install and where Quillmar looked when no client can be loaded.
    static const oci::TOciApi& Api();

    // The files tried, in order, for the current environment.
    static QStringList CandidateFiles();
};

}  // namespace quillmar
