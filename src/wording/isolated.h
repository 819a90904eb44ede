#pragma once

#include <QString>

// A name, path or number set into a Persian line keeps its own order
// ("/home/user/cheque.pdf" must not show its slash at the wrong end): it
// goes between first-strong and pop directional isolates.
QString Isolated(const QString &text);
