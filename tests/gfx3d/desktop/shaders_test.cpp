// GLSL shader slots on the desktop's GL: loading, logs, the current program, uniforms, and a GL
// that lacks entry points.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "gfx3d/desktop/shader_log.h"
#include "shader_fixture.h"

namespace {

// The deleteObject entry point as loaded, and the handles passed to it in call order while
// RecordDeleteObject stands in. Each test that installs it sets both first.
PFNGLDELETEOBJECTARBPROC gRealDeleteObject = nullptr;
std::vector<uint32_t> gDeleted;

// Records the handle, then hands it on, so the GL still deletes the object.
void APIENTRY RecordDeleteObject(GLhandleARB object) {
  gDeleted.push_back(object);
  gRealDeleteObject(object);
}

// A slot's three handles in the order the deletion checks expect: program, vertex shader, fragment
// shader.
std::vector<uint32_t> ObjectsOf(const ShaderSlot& slot) {
  return {slot.program, slot.vertexShader, slot.fragmentShader};
}

TEST_F(ShaderTest, APairThatCompilesIsLinkedIntoItsSlotWithoutALog) {
  EXPECT_EQ(renderer_->LoadShader(7, vertexFile_.c_str(), fragmentFile_.c_str(), CollectLog), 1);
  const ShaderSlot& slot = renderer_->shaderSlots[7];
  EXPECT_NE(slot.program, 0u);
  EXPECT_NE(slot.vertexShader, 0u);
  EXPECT_NE(slot.fragmentShader, 0u);
  EXPECT_TRUE(logs_.empty());
  EXPECT_EQ(renderer_->currentShader, -1);  // loading makes nothing current
}

// The compile log and then the link log go to the callback; the program stays in the slot.
TEST_F(ShaderTest, AShaderThatDoesNotCompileGivesZeroAndItsLogs) {
  const std::string broken = scratch_.Write("broken.frag", kBrokenFragmentShader);
  EXPECT_EQ(renderer_->LoadShader(0, vertexFile_.c_str(), broken.c_str(), CollectLog), 0);
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_NE(logs_[0].find("error"), std::string::npos) << logs_[0];
  EXPECT_NE(renderer_->shaderSlots[0].program, 0u);
  // The shader that failed to compile also keeps its handle in the slot.
  EXPECT_NE(renderer_->shaderSlots[0].fragmentShader, 0u);
  // Without a callback the failure is the result alone.
  EXPECT_EQ(renderer_->LoadShader(0, vertexFile_.c_str(), broken.c_str(), nullptr), 0);
}

// A missing file leaves its stage out silently; with neither stage no program is made.
TEST_F(ShaderTest, FilesThatDoNotOpenAreLeftOutSilently) {
  const std::string missing = scratch_.File("missing.frag");
  // Neither stage opens, so the load gives 0 and all three handles stay zero. Null paths give the
  // same result, and neither case logs anything.
  EXPECT_EQ(renderer_->LoadShader(1, missing.c_str(), missing.c_str(), CollectLog), 0);
  EXPECT_EQ(ObjectsOf(renderer_->shaderSlots[1]), std::vector<uint32_t>(3, 0u));
  EXPECT_EQ(renderer_->LoadShader(1, nullptr, nullptr, CollectLog), 0);
  EXPECT_TRUE(logs_.empty());
  // The vertex file alone is enough to link a program, so the load succeeds and leaves the
  // fragment handle zero.
  EXPECT_EQ(renderer_->LoadShader(1, vertexFile_.c_str(), missing.c_str(), CollectLog), 1);
  EXPECT_EQ(renderer_->shaderSlots[1].fragmentShader, 0u);
}

// A file beyond the limit is not read into memory: its stage is left out as if it did not open.
TEST_F(ShaderTest, AShaderFileBeyondTheSizeLimitIsLeftOut) {
  // Leading spaces pad the shader text to exactly kShaderFileLimit bytes, so that file still
  // compiles. One more space takes the other file over the limit.
  std::string padded(size_t(kShaderFileLimit) - std::strlen(kPlainVertexShader), ' ');
  padded += kPlainVertexShader;
  const std::string atLimit = scratch_.Write("at_limit.vert", padded);
  const std::string beyond = scratch_.Write("beyond.vert", padded + " ");
  EXPECT_EQ(renderer_->LoadShader(1, beyond.c_str(), nullptr, CollectLog), 0);
  EXPECT_EQ(renderer_->shaderSlots[1].vertexShader, 0u);
  EXPECT_TRUE(logs_.empty());
  EXPECT_EQ(renderer_->LoadShader(1, atLimit.c_str(), nullptr, CollectLog), 1);
}

TEST_F(ShaderTest, AVertexShaderAloneLinksAndColoursThroughTheFixedFragmentStage) {
  const std::string blue = scratch_.Write("blue.vert", kBlueVertexShader);
  ASSERT_EQ(renderer_->LoadShader(2, blue.c_str(), nullptr, CollectLog), 1);
  EXPECT_EQ(renderer_->shaderSlots[2].fragmentShader, 0u);
  renderer_->UseShader(2);
  device_->FillRect(10, 10, 20, 20, 0xFFFFFF);
  // The fill is white, but the vertex shader replaces every colour with blue, and the fixed
  // fragment stage passes that on.
  EXPECT_EQ(FrameColour(15, 15), 0xFF0000u);  // blue, 0xBBGGRR
}

TEST_F(ShaderTest, LoadingIntoAUsedSlotDeletesTheEarlierObjectsFirst) {
  ASSERT_EQ(renderer_->LoadShader(3, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr), 1);
  const std::vector<uint32_t> earlier = ObjectsOf(renderer_->shaderSlots[3]);
  gRealDeleteObject = gGLEntryPoints.deleteObject;
  gDeleted.clear();
  gGLEntryPoints.deleteObject = RecordDeleteObject;
  // The reload has no fragment file. It still deletes all three earlier objects, and the slot ends
  // with no fragment shader.
  ASSERT_EQ(renderer_->LoadShader(3, vertexFile_.c_str(), nullptr, nullptr), 1);
  EXPECT_EQ(gDeleted, earlier);  // program, vertex shader, fragment shader
  EXPECT_EQ(renderer_->shaderSlots[3].fragmentShader, 0u);

  gDeleted.clear();
  const std::vector<uint32_t> later = ObjectsOf(renderer_->shaderSlots[3]);
  renderer_->DeleteShader(3);
  // The slot's fragment handle is now zero, so only the two non-zero handles are deleted, program
  // first, and then all three are zeroed.
  EXPECT_EQ(gDeleted, (std::vector<uint32_t>{later[0], later[1]}));
  EXPECT_EQ(ObjectsOf(renderer_->shaderSlots[3]), std::vector<uint32_t>(3, 0u));
}

TEST_F(ShaderTest, TheRendererDeletesEverySlotsObjectsWhenItGoes) {
  ASSERT_EQ(renderer_->LoadShader(0, vertexFile_.c_str(), nullptr, nullptr), 1);
  ASSERT_EQ(renderer_->LoadShader(254, nullptr, fragmentFile_.c_str(), nullptr), 1);
  const uint32_t first = renderer_->shaderSlots[0].program;
  const uint32_t last = renderer_->shaderSlots[254].program;
  gRealDeleteObject = gGLEntryPoints.deleteObject;
  gDeleted.clear();
  gGLEntryPoints.deleteObject = RecordDeleteObject;
  // Slot 0 holds a program and a vertex shader, and slot 254 holds a program and a fragment
  // shader. Destroying the renderer makes four deletions, each program once.
  renderer_.reset();
  gRainbows3D = nullptr;
  EXPECT_EQ(gDeleted.size(), 4u);
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), first), 1);
  EXPECT_EQ(std::count(gDeleted.begin(), gDeleted.end(), last), 1);
}

TEST_F(ShaderTest, SlotNumbersOutsideTheSlotsGiveZeroWithoutAMessage) {
  // Slot numbers 255, negative ones and 1000 are all refused with 0, and the callback is never
  // called.
  for (int n : {255, -1, INT_MIN, 1000}) {
    EXPECT_EQ(renderer_->LoadShader(n, vertexFile_.c_str(), fragmentFile_.c_str(), CollectLog), 0)
        << n;
  }
  EXPECT_TRUE(logs_.empty());
  renderer_->DeleteShader(255);  // nothing to delete, nothing touched
  renderer_->DeleteShader(-1);
}

TEST_F(ShaderTest, NumbersOutsideTheSlotsDrawWithTheFixedPipeline) {
  ASSERT_EQ(renderer_->LoadShader(0, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr), 1);
  renderer_->UseShader(0);
  // Brightness 1 gives red 255, and the fixed green of 0.25 gives about 64.
  renderer_->SetShaderUniformByName("brightness", 1.0f);
  device_->FillRect(0, 0, 20, 20, 0xFFFFFF);
  EXPECT_EQ(Red(5, 5), 255);
  EXPECT_NEAR(Green(5, 5), 64, 1);
  // Each number outside the slots is still stored as current, yet the green fill comes out exactly
  // green. The frame is cleared before the next number.
  for (int n : {300, 255, -1}) {
    renderer_->UseShader(n);
    EXPECT_EQ(renderer_->currentShader, n);
    device_->FillRect(30, 0, 20, 20, 0x00FF00);
    EXPECT_EQ(FrameColour(35, 5), 0x00FF00u) << n;
    Clear();
  }
}

TEST_F(ShaderTest, UniformsSetByNameChangeThePixelsDrawn) {
  ASSERT_EQ(renderer_->LoadShader(5, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr), 1);
  renderer_->UseShader(5);
  // Each case draws its own rectangle 30 pixels right of the last. An unknown name sets nothing,
  // so red stays at the previous 0.5, about 128.
  const struct {
    const char* name;
    float value;
    int red;  // what the next rectangle shows
  } cases[] = {
      {"brightness", 1.0f, 255},
      {"brightness", 0.5f, 128},
      {"no_such_uniform", 0.0f, 128},  // nothing is set
      {"brightness", 0.0f, 0},
  };
  int x = 0;
  for (const auto& c : cases) {
    renderer_->SetShaderUniformByName(c.name, c.value);
    device_->FillRect(float(x), 0, 20, 20, 0xFFFFFF);
    EXPECT_NEAR(Red(x + 5, 5), c.red, 1) << c.name << " " << c.value;
    x += 30;
  }
}

TEST_F(ShaderTest, UniformsNeedACurrentSlotWithAProgram) {
  ASSERT_EQ(renderer_->LoadShader(5, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr), 1);
  renderer_->UseShader(5);
  renderer_->SetShaderUniformByName("brightness", 1.0f);
  // While slot 6 is current, the uniform of 0 must not reach slot 5's program. Back on slot 5, red
  // is still 255.
  renderer_->UseShader(6);  // an empty slot: the fixed pipeline, and no program to set
  renderer_->SetShaderUniformByName("brightness", 0.0f);
  renderer_->UseShader(5);
  device_->FillRect(0, 0, 20, 20, 0xFFFFFF);
  EXPECT_EQ(Red(5, 5), 255);
}

TEST_F(ShaderTest, WithoutShaderObjectsTheMessageComesOncePerProcess) {
  // Sets the once-per-process flag again and takes away three shader entry points. The load
  // without a callback leaves the message due, the first load with a callback gets it and clears
  // the flag, and the last load logs nothing.
  gShaderSupportMessageDue = true;
  gGLEntryPoints.createShaderObject = nullptr;
  gGLEntryPoints.compileShader = nullptr;
  gGLEntryPoints.linkProgram = nullptr;
  EXPECT_EQ(renderer_->LoadShader(0, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr), 0);
  for (int load = 0; load < 2; ++load) {
    EXPECT_EQ(renderer_->LoadShader(0, vertexFile_.c_str(), fragmentFile_.c_str(), CollectLog), 0);
  }
  EXPECT_EQ(logs_, std::vector<std::string>{"No OpenGL 2.0 Shader Support"});
  EXPECT_FALSE(gShaderSupportMessageDue);
}

// Each entry point on its own: a GL without it makes the operations that need it do nothing.
TEST_F(ShaderTest, AMissingEntryPointMakesItsOperationsDoNothing) {
  // Read from the rows: without deleteObject a load still succeeds. Without useProgramObject,
  // UseShader(-1) cannot switch and the current number stays 1. Without either uniform entry point
  // the 0 is never set, so red stays 255.
  const struct {
    const char* name;
    std::function<void(GLEntryPoints&)> clear;
    int loads;    // what a load gives without it
    int red;      // the uniform set to 0 after it went missing, or still 1
    int current;  // the current number after UseShader(-1)
  } cases[] = {
      {"createProgramObject", [](GLEntryPoints& g) { g.createProgramObject = nullptr; }, 0, 0, -1},
      {"deleteObject", [](GLEntryPoints& g) { g.deleteObject = nullptr; }, 1, 0, -1},
      {"createShaderObject", [](GLEntryPoints& g) { g.createShaderObject = nullptr; }, 0, 0, -1},
      {"shaderSource", [](GLEntryPoints& g) { g.shaderSource = nullptr; }, 0, 0, -1},
      {"compileShader", [](GLEntryPoints& g) { g.compileShader = nullptr; }, 0, 0, -1},
      {"getObjectParameteriv", [](GLEntryPoints& g) { g.getObjectParameteriv = nullptr; }, 0, 0, -1},
      {"attachObject", [](GLEntryPoints& g) { g.attachObject = nullptr; }, 0, 0, -1},
      {"getInfoLog", [](GLEntryPoints& g) { g.getInfoLog = nullptr; }, 0, 0, -1},
      {"linkProgram", [](GLEntryPoints& g) { g.linkProgram = nullptr; }, 0, 0, -1},
      {"useProgramObject", [](GLEntryPoints& g) { g.useProgramObject = nullptr; }, 1, 0, 1},
      {"getUniformLocation", [](GLEntryPoints& g) { g.getUniformLocation = nullptr; }, 1, 255, -1},
      {"uniform1f", [](GLEntryPoints& g) { g.uniform1f = nullptr; }, 1, 255, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the full set of entry points, so earlier rows cannot leak into it.
    gGLEntryPoints = entryPoints_;
    ASSERT_EQ(renderer_->LoadShader(1, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr), 1);
    renderer_->UseShader(1);
    renderer_->SetShaderUniformByName("brightness", 1.0f);
    // Only now is the entry point removed, after slot 1 has become a working current program with
    // brightness 1.
    c.clear(gGLEntryPoints);

    EXPECT_EQ(renderer_->LoadShader(2, vertexFile_.c_str(), fragmentFile_.c_str(), nullptr),
              c.loads);
    renderer_->SetShaderUniformByName("brightness", 0.0f);
    device_->FillRect(0, 0, 20, 20, 0xFFFFFF);
    EXPECT_EQ(Red(5, 5), c.red);
    const std::vector<uint32_t> before = ObjectsOf(renderer_->shaderSlots[1]);
    renderer_->DeleteShader(1);
    // DeleteShader changes the slot's handles exactly when deleteObject is present. Without it,
    // the handles stay as they were.
    EXPECT_EQ(ObjectsOf(renderer_->shaderSlots[1]) == before, gGLEntryPoints.deleteObject == nullptr);
    renderer_->UseShader(-1);
    EXPECT_EQ(renderer_->currentShader, c.current);

    // Restored before cleanup, so slot 2 and the current program are released with every entry
    // point in place.
    gGLEntryPoints = entryPoints_;
    renderer_->UseShader(-1);
    renderer_->DeleteShader(2);
  }
}

// ---- Info logs as a careless driver hands them over -------------------------------------------

GLint gReportedLength = 0;
// What the fake driver reports as the written count, and the capacity ReportShaderLog last passed
// to getInfoLog.
GLsizei gReportedWritten = 0;
GLsizei gAskedCapacity = 0;

// Gives the test's log length for the length query and 0 for every other query, so the status
// reads as failed.
void APIENTRY FailedWithLogLength(GLhandleARB, GLenum name, GLint* value) {
  *value = name == GL_OBJECT_INFO_LOG_LENGTH_ARB ? gReportedLength : 0;
}

// Fills the whole buffer it is given with "error!" over and over, no terminating zero, and
// reports whatever length it was told to.
void APIENTRY FillingInfoLog(GLhandleARB, GLsizei capacity, GLsizei* written, GLcharARB* text) {
  gAskedCapacity = capacity;
  // Writes capacity characters whatever the real log is. Any bound or terminating zero in the
  // result must therefore come from ReportShaderLog.
  for (GLsizei i = 0; i < capacity; ++i) text[i] = "error!"[i % 6];
  if (written != nullptr) *written = gReportedWritten;
}

// Swaps the fake status and log entry points in around each test, with no window or renderer, and
// restores the loaded set afterwards.
class ShaderLogTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = gGLEntryPoints;
    gGLEntryPoints.getObjectParameteriv = FailedWithLogLength;
    gGLEntryPoints.getInfoLog = FillingInfoLog;
    logs_.clear();
  }
  void TearDown() override { gGLEntryPoints = saved_; }

  static void Collect(const char* text) { logs_.push_back(text); }

  GLEntryPoints saved_;
  static inline std::vector<std::string> logs_;
};

TEST_F(ShaderLogTest, LogsAreBoundedAndTerminatedWhateverLengthsTheDriverReports) {
  // The longest text the callback can get: the repeated pattern cut to kShaderLogLimit - 1
  // characters, leaving room for the zero.
  const std::string longest = [] {
    std::string text;
    while (text.size() < size_t(kShaderLogLimit - 1)) text += "error!";
    return text.substr(0, size_t(kShaderLogLimit - 1));
  }();
  // Traced from the rows: a zero or negative length still asks for capacity 1 and gives an empty
  // text. Capacity 7 holds "error!" and its zero. At capacity 6 the last byte becomes the zero,
  // leaving "error". A count of -3 is ignored and the text runs to capacity minus one. A count of
  // 100 is cut to the buffer. INT_MAX is capped at kShaderLogLimit.
  const struct {
    GLint length;
    GLsizei written;
    GLsizei asked;
    std::string text;
  } cases[] = {
      {0, 0, 1, ""},                                        // no log: an empty text
      {-7, 5, 1, ""},                                       // a negative length
      {7, 6, 7, "error!"},                                  // as a careful driver reports
      {6, 6, 6, "error"},                                   // no room left for the zero
      {10, -3, 10, "error!err"},                            // a negative count written
      {4, 100, 4, "err"},                                   // a count beyond the buffer
      {INT_MAX, INT_MAX, kShaderLogLimit, longest},         // a huge length
  };
  for (const auto& c : cases) {
    gReportedLength = c.length;
    gReportedWritten = c.written;
    logs_.clear();
    // A failed status gives 0 and hands exactly one log on, even when it is empty.
    EXPECT_EQ(ReportShaderLog(1, true, Collect), 0);
    EXPECT_EQ(gAskedCapacity, c.asked) << c.length;
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0], c.text) << c.length;
  }
}

// Answers every query with 1, so the status reads as success.
void APIENTRY Succeeded(GLhandleARB, GLenum, GLint* value) { *value = 1; }

TEST_F(ShaderLogTest, AGoodStatusHandsNoLogOn) {
  gGLEntryPoints.getObjectParameteriv = Succeeded;
  // Success gives 1 and no log. A failure without a callback gives 0, and nothing is collected.
  EXPECT_EQ(ReportShaderLog(1, false, Collect), 1);
  gGLEntryPoints.getObjectParameteriv = FailedWithLogLength;
  EXPECT_EQ(ReportShaderLog(1, false, nullptr), 0);
  EXPECT_TRUE(logs_.empty());
}

}  // namespace
