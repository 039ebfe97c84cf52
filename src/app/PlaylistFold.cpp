/*
 * Passes each late update on to the panel's FollowFold.
 */
#include "app/PlaylistFold.h"

#include "app/PlaylistPanel.h"

namespace marvisto {

void PlaylistFold::LateUpdate() { panel.FollowFold(); }

}  // namespace marvisto
