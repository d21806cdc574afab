#include "devices/rgba_image.h"
#include "gfx3d/collection_textures.h"
#include "gfx3d/rainbows3d.h"

// The desktop makes its textures with its 2D back end's sprite textures, which are still to
// come: until then collection parts are drawn untextured.
uint32_t MakeCollectionTexture(const RGBAImage&, int32_t) { return 0; }

// The desktop device's colour key comes with the same back end; its starting value till then.
int32_t Rainbows3D::DeviceColourKey() const { return kDefaultColourKey; }
