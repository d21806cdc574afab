#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The devices that start-up creates, made directly (start-up itself would register the end of
// the program as an exit handler of the test process), with every device call recorded.
class EngineDevicesFixture : public testing::Test {
 public:
  // The device calls since SetUp or the last ClearCalls.
  static std::vector<std::string>& Calls();

 protected:
  void SetUp() override;
  void TearDown() override;

  static void ClearCalls() { Calls().clear(); }
  static int CountCalls(const std::string& call);
};
