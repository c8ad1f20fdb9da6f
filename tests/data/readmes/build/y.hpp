// a build folder is not judged
