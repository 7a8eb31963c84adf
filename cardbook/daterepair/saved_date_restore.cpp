// Placeholder: replaced by the real implementation.
#include "cardbook/daterepair/saved_date_restore.h"
bool restoreSavedDate() { return false; }
