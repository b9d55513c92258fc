#pragma once

#include <QString>

namespace t4200::shell {

// The "mailto:" target of a feedback mail to the address, with the report's subject and body.
QString FeedbackMailTarget(const QString& address);

}  // namespace t4200::shell
