#pragma once

#include <QString>

namespace t4200::update {

// Whether the program at `binary` belongs to the system's package manager, which alone may
// replace it. The package database answers (`query`, normally dpkg-query, asked with -S); where
// there is none, an installation whose folder the user cannot write counts as one.
bool PackageManaged(const QString& binary, const QString& query = QStringLiteral("dpkg-query"));

}  // namespace t4200::update
