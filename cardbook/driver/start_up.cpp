// Placeholder: replaced by the real implementation.
#include "cardbook/driver/start_up.h"
void printTitle() {}
void checkCourseFiles(const std::vector<std::string>&) {}
