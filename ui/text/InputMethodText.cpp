// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/text/InputMethodText.h"

#include <algorithm>

#include "ui/text/TextModel.h"

std::optional<QVariant> InputMethodText(const TTextModel& model, Qt::InputMethodQuery query,
                                        int from, int to) {
  // Clamps a position into [from, to] and makes it relative to `from`: with from 10 and to 20,
  // caret 25 gives 10 and caret 5 gives 0.
  const auto local = [from, to](int position) { return std::clamp(position, from, to) - from; };
  const QString& text = model.Text();
  const int caret = model.Caret();
  switch (query) {
    case Qt::ImCursorPosition:
      return local(caret);
    case Qt::ImAbsolutePosition:
      // The one answer given unclamped, counted from the start of the whole text.
      return caret;
    case Qt::ImAnchorPosition:
      return local(model.Anchor());
    case Qt::ImSurroundingText:
      return text.mid(from, to - from);
    // The selection is clipped to the stretch, so an input method sees only the part that lies
    // inside it.
    case Qt::ImCurrentSelection: {
      const int start = from + local(model.SelectionStart());
      return text.mid(start, from + local(model.SelectionEnd()) - start);
    }
    case Qt::ImTextBeforeCursor:
      return text.mid(from, caret - from);
    case Qt::ImTextAfterCursor:
      return text.mid(caret, to - caret);
    case Qt::ImMaximumTextLength:
      // An empty value gives no maximum length.
      return QVariant();
    case Qt::ImReadOnly:
      return false;
    default:
      // Queries not about the text get nothing, leaving the caller to answer them.
      return std::nullopt;
  }
}
