/*
 * Defines the single settings record, zero in every field until start-up fills it.
 */
#include "runtime/project_settings.h"

ProjectSettings gProjectSettings;
