#pragma once
// The print form editing screen: 23 rows of the text, the margin ruler and
// the status line; each line is edited with the field input's editor way.
#include "designer/designer.h"
#include "designer/form_session.h"

namespace kor9 {

// Edits the session's text until the user is done; the slots then hold the
// edited lines without their trailing blanks.
void edit_form_text(Designer& designer, FormSession& session);

}  // namespace kor9
