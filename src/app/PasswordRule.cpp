#include "app/PasswordRule.h"

#include "common/AsciiCase.h"
#include "common/TextField.h"

namespace PasswordRule {

// Compares passwords: the typed side is trimmed and upper-cased by normalised, the stored side
// only trimmed, as it is stored already upper-cased.
QString normalised(const QString& typed)
{
    return AsciiCase::upper(TextField::trimmed(typed));
}

bool matches(const QString& stored, const QString& typed)
{
    return TextField::trimmed(stored) == normalised(typed);
}

} // namespace PasswordRule
