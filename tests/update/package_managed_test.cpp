#include "update/package_managed.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace t4200::update {
namespace {

// The real package database: a program it lists is the package manager's even where the user
// (root, say) could write its folder; one it does not list, or no database, leaves the folder's
// writability to decide.
TEST(PackageManaged, ThePackageDatabaseDecidesWhereThereIsOne) {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (query.isEmpty()) {
        GTEST_SKIP() << "no package database on this system";
    }
    QTemporaryDir own;
    const QString program = own.filePath(QStringLiteral("t4200sim[1]*"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(PackageManaged(query, query)) << "dpkg-query belongs to a package";
    EXPECT_FALSE(PackageManaged(program, query)) << "a program in the user's own folder";
    EXPECT_FALSE(PackageManaged(program, QStringLiteral("no-such-package-query")))
        << "no database: the folder is writable";
}

}  // namespace
}  // namespace t4200::update
