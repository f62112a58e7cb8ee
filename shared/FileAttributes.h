// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shared/SaveTarget.h"

// Gives `copy`, a new file beside the target, what decides who may read and
// write the target: its owner, group, mode (set-id bits included), POSIX ACL
// and other extended attributes. Returns false where the saving user may not
// give them all, so that the page is better written over in place, which
// keeps them: another user's page, an attribute only the system may set.
//
// The one thing the copy may lack is the group, which an ordinary user can
// give only if they belong to it: the copy keeps the user's own group where
// that changes no one's rights, because the page has no ACL and its group
// may do exactly what everyone else may. Throws std::system_error for any
// other failure.
bool GiveAttributes(const TSaveTarget& target, int copy);
