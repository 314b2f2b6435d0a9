// Placeholder so that every subsystem library has a source.
