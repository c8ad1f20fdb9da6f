// a folder of code without a README
