// Placeholder: replaced by the real implementation.
// datemark_core needs a source until datemark is built.
