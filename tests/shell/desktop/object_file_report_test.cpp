#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx3d/ddd_file.h"
#include "gfx3d/mesh_object.h"
#include "tests/shell/desktop/private_temp_directory.h"

namespace {

// The desktop program has no console, so a refused object file is named in its error log.
TEST(ObjectFileReport, ARefusedFileIsNamedInTheErrorLog) {
  PrivateTempDirectory temp;
  std::vector<uint8_t> bytes = DDDFileBytes(MeshObjectX(), BuildTarget::Desktop);
  bytes[4] ^= 1;  // the version
  MeshObjectX part;
  EXPECT_EQ(ReadDDD(part, bytes.data(), bytes.size(), "wrong.ddd", BuildTarget::Desktop), 0);
  EXPECT_EQ(temp.ErrorLog(), "Wrong .ddd version.\r\n# read error\r\nwrong.ddd\r\n");
}

}  // namespace
