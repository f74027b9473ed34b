playtest(online online)
