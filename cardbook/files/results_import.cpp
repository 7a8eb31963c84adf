// Placeholder: replaced by the real implementation.
#include "cardbook/files/results_import.h"
void importResults() {}
