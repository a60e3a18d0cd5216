// nothing to preload
