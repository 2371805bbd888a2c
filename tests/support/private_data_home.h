#pragma once
// The data home of its own that every test and benchmark program gets before main (see private_data_home.cpp).
#include <string>

namespace testing_support {

// Its absolute path, removed with what it holds when the program ends; empty when it could not be made.
const std::string& PrivateDataHome();

}  // namespace testing_support
